package org.stagekitx.cpp;

import java.io.File;

/**
 * The Java host of the native app: loads the library, runs the app on this thread and receives the calls
 * the app makes back into Java.
 *
 * <p>The library is {@code libquillpad.so} on {@code java.library.path}, or the file named by the system
 * property {@code quillpad.library}. Arguments are those of the desktop program; {@code --drive} first runs the
 * headless driver instead.
 */
public class AppActivity {
    private static volatile AppActivity activity;

    /** The user's privacy-consent decision as last told by the app; null until it tells one. */
    private volatile Boolean userAgreed;

    /** The running activity, for the native side. */
    public static Object rtnActivity() {
        return activity;
    }

    /** The app tells the user's privacy-consent decision: true for consent. */
    public void isUserAgreeYszc(boolean agreed) {
        userAgreed = agreed;
        System.out.println("consent: " + agreed);
        System.out.flush();
    }

    public Boolean userAgreed() {
        return userAgreed;
    }

    /** Runs the app to its end and gives its exit status. */
    public static native int run(String[] args);

    public static void main(String[] args) {
        activity = new AppActivity();
        try {
            String path = System.getProperty("quillpad.library");
            if (path != null) {
                System.load(new File(path).getAbsolutePath());
            } else {
                System.loadLibrary("quillpad");
            }
        } catch (UnsatisfiedLinkError e) {
            System.err.println("quillpad: cannot load the native library: " + e.getMessage());
            System.exit(1);
        }
        System.exit(run(args));
    }
}
