package android.app;

// The host activity as the test's player class keeps it.
public class Activity {
    public final String name;

    public Activity(String name) {
        this.name = name;
    }
}
