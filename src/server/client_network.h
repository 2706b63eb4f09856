/* client_network.h: the network a client's address is counted under, for the rate limits. */
#pragma once

#include <string>

// "203.0.113.0/24" for an IPv4 address, "2001:db8:1:2::/64" for an IPv6 one (an IPv4 address
// written as IPv6 counts as the IPv4 one): a host is handed a whole /64 of IPv6, and a
// neighbourhood often a /24, so counting each address would give one host endless allowances.
// An address that does not parse is its own network.
std::string client_network(const std::string& address);
