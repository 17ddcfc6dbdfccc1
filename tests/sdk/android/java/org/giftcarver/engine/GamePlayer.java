package org.giftcarver.engine;

import android.app.Activity;

// The engine's player class of the Android shell: it keeps the host activity.
public class GamePlayer {
    public static Activity currentActivity = new Activity("test-activity");

    // Where the SDK's messages enter the game.
    public static native void nativeReceiveMessage(String json);
}
