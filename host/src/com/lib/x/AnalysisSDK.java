package com.lib.x;

/** Usage analysis, which the desktop does not collect; it answers the calls that every SDK answers. */
public class AnalysisSDK extends DesktopSDK {
    @Override
    protected String name() {
        return "analysis SDK";
    }
}
