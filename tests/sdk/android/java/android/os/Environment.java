package android.os;

import java.io.File;

// External storage is the folder the test names in the property "giftcarver.test.storage".
public class Environment {
    public static File getExternalStorageDirectory() {
        return new File(System.getProperty("giftcarver.test.storage", "/nonexistent-storage"));
    }
}
