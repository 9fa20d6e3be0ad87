// The sync tests' fixture (a meet, the local HTTPS peer, a keychain in memory), shared with this folder.
#include "../syncfixture.cpp"
