package com.lib.x;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNull;

import com.sun.net.httpserver.HttpServer;
import java.io.IOException;
import java.net.InetAddress;
import java.net.InetSocketAddress;
import java.nio.charset.StandardCharsets;
import java.time.Duration;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.TreeMap;
import java.util.concurrent.CountDownLatch;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;

class PurchaseSDKTest {
    private HttpServer server;
    private final List<String> bodies = new ArrayList<>();
    private volatile int status = 200;
    private volatile String reply = "{\"errcode\": 0, \"data\": {}}";
    private volatile boolean endless = false;
    private volatile boolean stalled = false;
    private final CountDownLatch stallOver = new CountDownLatch(1);

    @BeforeEach
    void startPaymentService() throws IOException {
        server = HttpServer.create(new InetSocketAddress(InetAddress.getLoopbackAddress(), 0), 0);
        server.createContext("/api/order/google/submit", exchange -> {
            synchronized (bodies) {
                bodies.add(new String(exchange.getRequestBody().readAllBytes(), StandardCharsets.UTF_8));
            }
            if (stalled) {
                // The head and the start of the body, then nothing more while the socket stays open.
                exchange.sendResponseHeaders(status, 0);
                exchange.getResponseBody().write("{\"errcode\":".getBytes(StandardCharsets.UTF_8));
                exchange.getResponseBody().flush();
                try {
                    stallOver.await();
                } catch (InterruptedException stopped) {
                    Thread.currentThread().interrupt();
                }
                exchange.close();
                return;
            }
            if (endless) {
                // Chunks until the client gives up, or four times the bound.
                exchange.sendResponseHeaders(status, 0);
                byte[] chunk = new byte[64 * 1024];
                try {
                    for (long sent = 0; sent < 4L * PurchaseSDK.LARGEST_REPLY; sent += chunk.length) {
                        exchange.getResponseBody().write(chunk);
                    }
                } catch (IOException clientGone) {
                    // What a client that stopped reading does.
                }
                exchange.close();
                return;
            }
            byte[] body = reply.getBytes(StandardCharsets.UTF_8);
            exchange.sendResponseHeaders(status, body.length);
            exchange.getResponseBody().write(body);
            exchange.close();
        });
        server.start();
    }

    @AfterEach
    void stopPaymentService() {
        stallOver.countDown();
        server.stop(0);
    }

    private String url() {
        return "http://127.0.0.1:" + server.getAddress().getPort() + "/api/order/google/submit";
    }

    @Test
    void theOrderGoesFormEncodedAndOnlyErrcodeZeroIsAPurchaseMade() {
        Map<String, String> order = new TreeMap<>(Map.of("product_id", "gold & more", "note", "\u4e2d=\uD83D\uDC8E"));
        assertNull(PurchaseSDK.submit(url(), order));
        assertEquals(List.of("note=%E4%B8%AD%3D%F0%9F%92%8E&product_id=gold+%26+more"), bodies);

        reply = "{\"errcode\":-1}";
        assertEquals("The payment service refused the order: -1", PurchaseSDK.submit(url(), order));
        reply = "<html>busy</html>";
        assertEquals("The payment service's reply cannot be read", PurchaseSDK.submit(url(), order));
        status = 500;
        assertEquals("The payment service answered 500", PurchaseSDK.submit(url(), order));
        status = 200;
        endless = true;
        assertEquals("The payment service's reply is too large", PurchaseSDK.submit(url(), order));
    }

    @Test
    void aReplyThatStopsComingFailsOnceItsTimeIsOut() {
        stalled = true;
        assertEquals("The payment service did not answer in time",
            PurchaseSDK.submit(url(), Map.of("product_id", "gold"), Duration.ofMillis(500)));
    }

    @Test
    void onlyAWebAddressIsAskedAndAnUnreachableOneIsAFailure() {
        assertEquals("There is no order-submission address", PurchaseSDK.submit("", Map.of()));
        assertEquals("There is no order-submission address", PurchaseSDK.submit("file:///etc/passwd", Map.of()));
        assertEquals("The order-submission address is not valid", PurchaseSDK.submit("http://a b/", Map.of()));
        server.stop(0);
        assertEquals("The payment service cannot be reached", PurchaseSDK.submit(url(), Map.of()));
    }

    @Test
    void theOrderHoldsTheOtherInfoTheOrderTextsAndAPriceWhenOneWasSet() {
        PurchaseSDK purchase = new PurchaseSDK();
        purchase.setOtherInfo("cc_flag", "gold");
        purchase.setProductId("gold");
        purchase.setGameUserId("42");
        purchase.setPayUrl(url());
        assertEquals(Map.of("cc_flag", "gold", "product_id", "gold", "game_user_id", "42"), purchase.orderFields());
        purchase.setPrice(6.5f);
        purchase.setGameUserId(null);
        assertEquals(Map.of("cc_flag", "gold", "product_id", "gold", "price", "6.5"), purchase.orderFields());
    }
}
