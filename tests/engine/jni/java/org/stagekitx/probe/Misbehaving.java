package org.stagekitx.probe;

/** Java methods that throw, give null or answer, for calling through the native bridge. */
public class Misbehaving {
    public static Object fail() {
        throw new IllegalStateException("fails on purpose");
    }

    public static Object none() {
        return null;
    }

    public static Misbehaving make() {
        return new Misbehaving();
    }

    public static void tell(boolean value) {
        System.out.println("told statically: " + value);
    }

    public void refuse(boolean value) {
        throw new IllegalArgumentException("refuses " + value);
    }

    public int count(boolean value) {
        System.out.println("counted: " + value);
        return 1;
    }

    public void accept(boolean value) {
        System.out.println("accepted: " + value);
        System.out.flush();
    }
}
