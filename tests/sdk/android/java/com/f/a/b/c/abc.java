package com.f.a.b.c;

import android.app.Activity;
import java.util.ArrayList;
import java.util.List;

// A test double of the Android SDK object: it records every call with its arguments.
public class abc {
    public static final List<String> calls = new ArrayList<>();
    public static String nextParams = "";
    public static String deviceId = "";
    public static int notchHeight = 0;
    public static boolean failNext = false;

    public String params;

    private abc(String params) {
        this.params = params;
    }

    public static abc aa(Activity activity) {
        calls.add("aa " + activity.name);
        return new abc(nextParams);
    }

    // Everything recorded so far, one call a line, and forgotten.
    public static String takeCalls() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }

    private void record(String call) {
        if (failNext) {
            failNext = false;
            throw new IllegalStateException("the SDK failed " + call);
        }
        calls.add(call);
    }

    public int nh() { record("nh"); return notchHeight; }
    public String de() { record("de"); return deviceId; }
    public void vibrator(int milliseconds) { record("vibrator " + milliseconds); }
    public void vibrator() { record("vibrator"); }
    public void jj() { record("jj"); }
    public void ii() { record("ii"); }
    public void cc(String json) { record("cc " + json); }
    public void dd(String json) { record("dd " + json); }
    public void showConsent() { record("showConsent"); }
    public void ff(String text) { record("ff " + text); }
    public void hh(String json) { record("hh " + json); }
    public void AdRequestEvent(String name, String json) { record("AdRequestEvent " + name + " " + json); }

    // Sends a message to the game the way the real SDK does, from the calling thread.
    public void deliver(String json) { org.giftcarver.engine.GamePlayer.nativeReceiveMessage(json); }

    // The same from a thread of the SDK's own, as an advertisement network's callback comes.
    public void deliverFromThread(String json) throws InterruptedException {
        Thread sender = new Thread(() -> org.giftcarver.engine.GamePlayer.nativeReceiveMessage(json));
        sender.start();
        sender.join();
    }
}
