package com.tessera.game;

/**
 * Stands in for the phone's activity on the desktop: the object whose class
 * loader finds the bridge class, and whose instance methods the bridge
 * reaches when there is no bridge class.
 */
public final class DesktopActivity {
    public String getPackageName() { return "com.tessera.game"; }

    public boolean isAdReady(String adName) { return true; }
}
