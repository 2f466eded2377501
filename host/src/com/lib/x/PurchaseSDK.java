package com.lib.x;

import com.zavolo.host.Device;
import java.io.IOException;
import java.io.InputStream;
import java.net.URI;
import java.net.URLEncoder;
import java.net.http.HttpClient;
import java.net.http.HttpRequest;
import java.net.http.HttpResponse;
import java.net.http.HttpTimeoutException;
import java.nio.charset.StandardCharsets;
import java.time.Duration;
import java.time.Instant;
import java.util.Map;
import java.util.TreeMap;
import java.util.UUID;
import java.util.concurrent.CompletableFuture;
import java.util.concurrent.TimeUnit;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * In-app purchases. The desktop has no store, so a purchase charges nobody: it makes an order number and a purchase
 * token as a store would and submits the order, form-encoded, to the order-submission address given with setPayUrl.
 * A reply whose "errcode" is 0 is a purchase made; anything else, or no reply, is a failure with its reason. The
 * outcome comes back through the native methods from the device services' thread; a purchase broken off before the
 * reply is a cancelled one.
 */
public class PurchaseSDK extends DesktopSDK {
    private static final Pattern ERRCODE = Pattern.compile("\"errcode\"\\s*:\\s*(-?\\d+)");
    private static final Duration TIME_OUT = Duration.ofSeconds(20);
    /** The most of a reply that is read, the bound that the native side holds every web reply to. */
    static final int LARGEST_REPLY = 8 << 20;

    private final Map<String, String> order = new TreeMap<>();
    private float price;

    private static native void didPurchaseFinish(String error);

    private static native void didPruchaseCancel();

    @Override
    protected String name() {
        return "purchase SDK";
    }

    private synchronized void put(String key, String value) {
        if (value == null) {
            order.remove(key);
        } else {
            order.put(key, value);
        }
    }

    public void setOrderSerial(String serial) {
        put("order_serial", serial);
    }

    public synchronized void setPrice(float value) {
        price = value;
    }

    public void setPayId(String payId) {
        put("pay_id", payId);
    }

    public void setProductId(String productId) {
        put("product_id", productId);
    }

    public void setGameUserServer(String server) {
        put("game_user_server", server);
    }

    public void setName(String name) {
        put("product_name", name);
    }

    public void setGameUserId(String userId) {
        put("game_user_id", userId);
    }

    public void setGameUserName(String userName) {
        put("game_user_name", userName);
    }

    public void setPayUrl(String url) {
        put("pay_url", url);
    }

    public void setProductType(String type) {
        put("product_type", type);
    }

    /** The order as it will be submitted, without the address it goes to. */
    synchronized Map<String, String> orderFields() {
        Map<String, String> fields = new TreeMap<>(otherInfo());
        fields.putAll(order);
        fields.remove("pay_url");
        if (price > 0) {
            fields.put("price", Float.toString(price));
        }
        return fields;
    }

    public void startPurchaseInGLThread() {
        String url;
        Map<String, String> fields;
        synchronized (this) {
            url = order.getOrDefault("pay_url", "");
            fields = orderFields();
        }
        fields.put("order_id", "DESKTOP." + UUID.randomUUID());
        fields.put("purchase_token", UUID.randomUUID().toString());
        if (!fields.containsKey("product_id")) {
            Device.post(() -> didPurchaseFinish("No product was chosen"));
            return;
        }
        Device.post(() -> {
            String error = submit(url, fields);
            if (Thread.currentThread().isInterrupted()) {
                didPruchaseCancel();
            } else {
                didPurchaseFinish(error);
            }
        });
    }

    /** Submits the order; null when the payment service took it, else why not. */
    static String submit(String url, Map<String, String> fields) {
        return submit(url, fields, TIME_OUT);
    }

    /** Submits the order, whose whole reply must have come within `timeOut` of the start. */
    static String submit(String url, Map<String, String> fields, Duration timeOut) {
        URI address;
        try {
            address = URI.create(url);
        } catch (IllegalArgumentException badAddress) {
            return "The order-submission address is not valid";
        }
        if (!"http".equals(address.getScheme()) && !"https".equals(address.getScheme())) {
            return "There is no order-submission address";
        }
        Instant deadline = Instant.now().plus(timeOut);
        HttpRequest request = HttpRequest.newBuilder(address)
                                  .timeout(timeOut)
                                  .header("Content-Type", "application/x-www-form-urlencoded")
                                  .POST(HttpRequest.BodyPublishers.ofString(formOf(fields)))
                                  .build();
        try {
            HttpResponse<InputStream> response = HttpClient.newBuilder()
                                                     .connectTimeout(timeOut)
                                                     .followRedirects(HttpClient.Redirect.NORMAL)
                                                     .build()
                                                     .send(request, HttpResponse.BodyHandlers.ofInputStream());
            byte[] body;
            // Closing the body before its end gives up the rest of it.
            try (InputStream in = response.body()) {
                if (response.statusCode() != 200) {
                    return "The payment service answered " + response.statusCode();
                }
                body = readBefore(in, deadline);
            }
            if (body.length > LARGEST_REPLY) {
                return "The payment service's reply is too large";
            }
            Matcher errcode = ERRCODE.matcher(new String(body, StandardCharsets.UTF_8));
            if (!errcode.find()) {
                return "The payment service's reply cannot be read";
            }
            return "0".equals(errcode.group(1)) ? null : "The payment service refused the order: " + errcode.group(1);
        } catch (HttpTimeoutException late) {
            return "The payment service did not answer in time";
        } catch (IOException unreachable) {
            return "The payment service cannot be reached";
        } catch (InterruptedException interrupted) {
            Thread.currentThread().interrupt();
            return "The purchase was interrupted";
        }
    }

    /**
     * At most one byte more than LARGEST_REPLY of `in`, read before `deadline`. The request's own time-out ends with
     * the reply's head, and a body that stops coming would hold the device services' thread for good: once the
     * deadline has passed, `in` is closed, which ends the read.
     */
    private static byte[] readBefore(InputStream in, Instant deadline) throws IOException {
        long left = Math.max(0, Duration.between(Instant.now(), deadline).toMillis());
        CompletableFuture<Void> closing = CompletableFuture.runAsync(() -> {
            try {
                in.close();
            } catch (IOException alreadyEnded) {
                // Nothing more can come of it either way.
            }
        }, CompletableFuture.delayedExecutor(left, TimeUnit.MILLISECONDS));
        try {
            return in.readNBytes(LARGEST_REPLY + 1);
        } catch (IOException cut) {
            if (closing.isDone()) {
                throw new HttpTimeoutException("the reply did not come whole in time");
            }
            throw cut;
        } finally {
            closing.cancel(false);
        }
    }

    static String formOf(Map<String, String> fields) {
        StringBuilder form = new StringBuilder();
        for (Map.Entry<String, String> field : fields.entrySet()) {
            if (form.length() > 0) {
                form.append('&');
            }
            form.append(URLEncoder.encode(field.getKey(), StandardCharsets.UTF_8))
                .append('=')
                .append(URLEncoder.encode(field.getValue(), StandardCharsets.UTF_8));
        }
        return form.toString();
    }
}
