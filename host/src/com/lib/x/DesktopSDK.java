package com.lib.x;

import com.zavolo.host.Device;
import java.util.LinkedHashMap;
import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;

/**
 * The shared part of the desktop's SDKs: the other-info texts and the generic named call, which a desktop SDK
 * answers with the functions that it registers and otherwise logs as not offered. Texts may be set from any thread.
 */
public abstract class DesktopSDK implements ISDK {
    /** A named function of the generic call, given its parameters in the order they were added. */
    public interface Function {
        void call(Map<String, String> parameters);
    }

    private final Map<String, String> otherInfo = new ConcurrentHashMap<>();
    private final Map<String, Function> functions = new ConcurrentHashMap<>();
    private final Map<String, String> parameters = new LinkedHashMap<>();
    private boolean prepared;

    /** The SDK's name in the log. */
    protected abstract String name();

    protected final void offer(String function, Function body) {
        functions.put(function, body);
    }

    @Override
    public synchronized void prepareSDK() {
        if (!prepared) {
            prepared = true;
            Device.info(name() + ": ready");
        }
    }

    public synchronized boolean isPrepared() {
        return prepared;
    }

    @Override
    public boolean isDefault() {
        return true;
    }

    @Override
    public void setOtherInfo(String key, String value) {
        if (key == null) {
            return;
        }
        if (value == null) {
            otherInfo.remove(key);
        } else {
            otherInfo.put(key, value);
        }
    }

    @Override
    public String getOtherInfo(String key) {
        return key == null ? null : otherInfo.get(key);
    }

    /** The other-info texts, in no particular order. */
    protected Map<String, String> otherInfo() {
        return Map.copyOf(otherInfo);
    }

    @Override
    public synchronized void callFuntionBeginInGLThread() {
        parameters.clear();
    }

    @Override
    public synchronized void addFunctionParamInGLThread(String name, String value) {
        if (name != null) {
            parameters.put(name, value == null ? "" : value);
        }
    }

    @Override
    public synchronized void callFunctionInGLThread(String function) {
        Function body = function == null ? null : functions.get(function);
        if (body == null) {
            Device.warning(name() + ": offers no function " + function);
            return;
        }
        Map<String, String> given = new LinkedHashMap<>(parameters);
        Device.post(() -> body.call(given));
    }

    @Override
    public synchronized void callFunctionEndInGLThread() {
        parameters.clear();
    }
}
