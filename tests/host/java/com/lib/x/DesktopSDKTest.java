package com.lib.x;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertSame;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.util.Map;
import java.util.concurrent.ArrayBlockingQueue;
import java.util.concurrent.BlockingQueue;
import java.util.concurrent.TimeUnit;
import org.junit.jupiter.api.Test;

class DesktopSDKTest {
    @Test
    void aNamedFunctionRunsOnTheDeviceThreadWithItsParametersInOrder() throws InterruptedException {
        BlockingQueue<String> calls = new ArrayBlockingQueue<>(4);
        DesktopSDK sdk = new AnalysisSDK() {
            { offer("score", parameters -> calls.add(Thread.currentThread().getName() + " " + parameters)); }
        };
        sdk.callFuntionBeginInGLThread();
        sdk.addFunctionParamInGLThread("table", "7");
        sdk.addFunctionParamInGLThread("chips", null);
        sdk.addFunctionParamInGLThread(null, "ignored");
        sdk.callFunctionInGLThread("score");
        sdk.callFunctionEndInGLThread();
        sdk.callFunctionInGLThread("score");
        sdk.callFunctionInGLThread("unknown");
        assertEquals("device services {table=7, chips=}", calls.poll(10, TimeUnit.SECONDS));
        assertEquals("device services {}", calls.poll(10, TimeUnit.SECONDS));
    }

    @Test
    void otherInfoIsSetReplacedAndRemoved() {
        DesktopSDK sdk = new ShareSDK();
        sdk.setOtherInfo("geid", "desktop");
        sdk.setOtherInfo("geid", "phone");
        sdk.setOtherInfo(null, "x");
        assertEquals("phone", sdk.getOtherInfo("geid"));
        sdk.setOtherInfo("geid", null);
        assertNull(sdk.getOtherInfo("geid"));
        assertEquals(Map.of(), sdk.otherInfo());
        assertTrue(sdk.isDefault());
    }

    @Test
    void theAccountSdkIsReplacedOnlyByAnAccountSdk() {
        AccountSDK before = SDKCenter.account();
        SDKCenter.setDefaultAccountSDKByClassName("com.lib.x.ShareSDK");
        SDKCenter.setDefaultAccountSDKByClassName("no.such.Sdk");
        SDKCenter.setDefaultAccountSDKByClassName(null);
        assertSame(before, SDKCenter.account());
        SDKCenter.setDefaultAccountSDKByClassName("com.lib.x.AccountSDK");
        assertTrue(before != SDKCenter.account());
    }
}
