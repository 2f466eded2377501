package zavolo.tests;

import com.lib.x.AccountSDK;

/** An account SDK whose texts fail, as a faulty store SDK's might. */
public final class ThrowingAccount extends AccountSDK {
    @Override
    public String getName() {
        throw new IllegalStateException("no name today");
    }

    @Override
    public int getFriendCount() {
        throw new IllegalStateException("no friends today");
    }
}
