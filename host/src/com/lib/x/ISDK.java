package com.lib.x;

/** What every SDK that the SDK centre hands out answers. The methods ending in "InGLThread" return at once. */
public interface ISDK {
    void prepareSDK();

    /** Whether this is the stand-in that ships with the application rather than a store's own SDK. */
    boolean isDefault();

    void setOtherInfo(String key, String value);

    /** The value set under `key`, or null. */
    String getOtherInfo(String key);

    /** The generic call of a named function with named text parameters: begin, add each, call, end. */
    void callFuntionBeginInGLThread();

    void addFunctionParamInGLThread(String name, String value);

    void callFunctionInGLThread(String name);

    void callFunctionEndInGLThread();
}
