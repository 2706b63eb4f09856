/* client_network.cpp: the address cut to its network's prefix. */
#include "server/client_network.h"

#include <boost/asio/ip/address.hpp>

// Parses the address, unwraps IPv4 mapped into IPv6, and zeroes the host bytes, so that neighbours
// yield the same string.
std::string client_network(const std::string& address)
{
    namespace ip = boost::asio::ip;
    boost::system::error_code error;
    ip::address parsed = ip::make_address(address, error);
    if (error)
        return address;
    // Unwrapped first, since a mapped address begins with eight zero bytes: taken as IPv6, every
    // such client would count under ::/64.
    if (parsed.is_v6() && parsed.to_v6().is_v4_mapped())
        parsed = ip::make_address_v4(ip::v4_mapped, parsed.to_v6());
    if (parsed.is_v4()) {
        ip::address_v4::bytes_type bytes = parsed.to_v4().to_bytes();
        bytes[3] = 0;
        return ip::address_v4(bytes).to_string() + "/24";
    }
    ip::address_v6::bytes_type bytes = parsed.to_v6().to_bytes();
    std::fill(bytes.begin() + 8, bytes.end(), 0);
    return ip::address_v6(bytes).to_string() + "/64";
}
