// Random bytes through the decoders of the device bus, as another process might send
// them: no crash, no read past the input, and whatever decodes encodes back to bytes that
// decode to the same request.
#include "platform/user/BusCodec.h"

#include <cstdint>
#include <cstdlib>

namespace {

bool SameRequest(const BusRequest& a, const BusRequest& b)
{
    return a.kind == b.kind && a.hasClass == b.hasClass && a.hasTitle == b.hasTitle && a.firstOnly == b.firstOnly &&
           a.className == b.className && a.title == b.title && a.window == b.window && a.message == b.message &&
           a.wParam == b.wParam && a.lParam == b.lParam && a.hasData == b.hasData && a.dataTag == b.dataTag &&
           a.data == b.data;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    BusRequest request;
    if (DecodeRequest(data, size, &request)) {
        std::vector<std::uint8_t> again = EncodeRequest(request);
        BusRequest back;
        if (!DecodeRequest(again.data(), again.size(), &back) || !SameRequest(request, back))
            std::abort();
    }
    for (BusKind kind : {BusKind::Find, BusKind::Owner, BusKind::Send, BusKind::Post}) {
        BusReply reply;
        if (DecodeReply(kind, data, size, &reply)) {
            std::vector<std::uint8_t> again = EncodeReply(kind, reply);
            BusReply back;
            if (!DecodeReply(kind, again.data(), again.size(), &back) || back.windows.size() != reply.windows.size())
                std::abort();
        }
    }
    return 0;
}
