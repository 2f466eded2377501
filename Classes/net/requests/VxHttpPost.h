#pragma once

#include <vector>

#include "net/requests/VxHttpMethod.h"
#include "net/requests/VxPostBody.h"

struct curl_mime;

namespace zavolo {

// A POST request whose body is built from its parts when the transfer starts: as a URL-encoded form (the parts'
// names and contents joined as they are, so the caller encodes them), as a multipart form, or as the raw bytes of
// its last part.
class VxHttpPost : public VxHttpMethod {
public:
    enum PostType { kUrlEncoded = 0, kMultipart = 1, kRaw = 2 };

    ~VxHttpPost() override;

    void setPostType(PostType type) { m_postType = type; }
    PostType getPostType() const { return m_postType; }
    // Appends the part and holds it.
    void addPostBody(VxPostBody* body);

protected:
    void initRequestHeader(void* curl) override;
    void initRequestBody(void* curl) override;

private:
    std::vector<RefPtr<VxPostBody>> m_bodies;
    curl_mime* m_form = nullptr;
    PostType m_postType = kUrlEncoded;
};

}  // namespace zavolo
