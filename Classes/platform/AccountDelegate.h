#pragma once

namespace zavolo {

// Where the account SDK reports sign-ins pass through: 1 when the program itself asked for the sign-out, otherwise
// the code that the SDK reports.
using _AccountLogoutFrom = int;  // NOLINT(bugprone-reserved-identifier): the account interface's own name for it
// Where the SDK's tool bar stands; the SDK defines the values.
using _AccountToolBarPlace = int;  // NOLINT(bugprone-reserved-identifier): the account interface's own name for it

// What hears the account SDK's results, on the GL thread. The login screen is one.
class AccountDelegate {
public:
    virtual ~AccountDelegate() = default;

    // The sign-in ended: `error` is null on success, else the SDK's description of the failure.
    virtual void didLoginFinished(const char* /*error*/) {}
    virtual void didLoginCancel() {}
    virtual void didLogoutFinished(_AccountLogoutFrom /*from*/) {}
};

}  // namespace zavolo
