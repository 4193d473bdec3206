// The inspector on 127.0.0.1:9091 with a real engine and real pages: what a foreign web page
// can send is refused before any inspector message, and a local developer's browser or tool
// still inspects every tab.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <cstring>
#include <set>
#include <sstream>
#include <string>

#include <algorithm>
#include <vector>

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine_fixture.h"

namespace {

using namespace inspector_test;

// Each test opens its tabs, waits with listed until the engine offers them, and then connects to
// the path it got. The engine is started before the first test and shared by those that run in the
// same process.
class InspectorListener : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { startEngine(); }

  // The tab's socket path, once the engine lists it.
  std::string listed(const std::string& title) {
    // The list is polled because a new page shows up in it, under its title, only some time after
    // the Tab is made. The path is empty if that takes longer than waitUntil's default bound.
    std::string path;
    client.waitUntil([&] { return !(path = client.socketPathOf(title)).empty(); });
    return path;
  }

  // Opens an inspector session for one expression and closes it on return, which frees the target
  // for the next front-end. A refused handshake gives text such as "(refused: 403)", so a failed
  // comparison shows the status.
  std::string evaluateThrough(const Handshake& handshake, const std::string& expression) {
    if (!handshake.socket) return "(refused: " + std::to_string(handshake.status) + ")";
    // InspectorSocket drops one reference in its destructor. It gets a new one here and the
    // handshake's own is released below, leaving it the only holder on this side.
    InspectorSocket socket(&client, SOUP_WEBSOCKET_CONNECTION(g_object_ref(handshake.socket)));
    g_object_unref(handshake.socket);
    return socket.evaluate(expression);
  }

  // As a fixture member it is destroyed after the test body's locals, whose InspectorSocket
  // destructors still use it.
  Client client;
};

// One way in which a request differs from a local tool's. The cases below change either the Host
// or the Origin and leave the other alone, so a refusal can be put down to that header.
struct Hostile {
  const char* what;
  std::string host;  // empty: the listener's own
  std::string origin;  // empty: none
};

// Turns the empty string into the null that Client reads as "leave this header alone". The pointer
// is good only while text lives.
const char* orNull(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

TEST_F(InspectorListener, RefusesForeignHostsAndOriginsBeforeAnyInspectorMessage) {
  Tab tab("Tab A", "http://tab-a.test/");
  std::string path = listed("Tab A");
  ASSERT_FALSE(path.empty());

  // The look-alike begins with the listener's own origin, so comparing prefixes would let it
  // through. With port 9091 the other-port case is 9092, and the https case differs from the
  // accepted origin in its scheme alone.
  const Hostile cases[] = {
      {"foreign Host", "evil.example", ""},
      {"foreign Host with the port", hostAndPort("evil.example"), ""},
      {"rebound name", hostAndPort("127.0.0.1.nip.io"), ""},
      {"foreign Origin", "", "http://evil.example"},
      {"opaque Origin", "", "null"},
      {"look-alike Origin", "", "http://" + hostAndPort("127.0.0.1") + ".evil.example"},
      {"Origin with another port", "", "http://127.0.0.1:" + std::to_string(port() + 1)},
      {"https Origin", "", "https://" + hostAndPort("127.0.0.1")},
  };
  for (const Hostile& c : cases) {
    Handshake handshake = client.connect(path, orNull(c.host), orNull(c.origin));
    EXPECT_EQ(handshake.socket, nullptr) << c.what;
    EXPECT_EQ(handshake.status, 403u) << c.what;
    // A connection that was opened after all is let go, so that it does not occupy the target
    // during the remaining cases.
    if (handshake.socket) g_object_unref(handshake.socket);
    for (const char* page : {"/", "/json", "/Main.html"}) {
      HttpReply reply = client.get(page, orNull(c.host), orNull(c.origin));
      EXPECT_EQ(reply.status, 403u) << c.what << " " << page;
      // The refusal must carry no content, so the list, the JSON and the front-end's files are
      // each checked for an empty body.
      EXPECT_EQ(reply.body, "") << c.what << " " << page;
    }
  }
  // None of them opened an inspector session: the target still takes its one front-end.
  EXPECT_EQ(evaluateThrough(client.connect(path), "document.title"), "Tab A");
}

TEST_F(InspectorListener, ServesTheFrontEndAndItsOwnOriginInspects) {
  Tab tab("Tab <A>", "http://tab-a.test/");
  std::string path = listed("Tab <A>");
  ASSERT_FALSE(path.empty());

  HttpReply list = client.get("/");
  EXPECT_EQ(list.status, 200u);
  // The title's angle brackets must arrive escaped; put in raw, "<A>" would be read as markup in
  // the list page.
  EXPECT_NE(list.body.find("Tab &lt;A&gt;"), std::string::npos) << list.body;
  EXPECT_NE(list.body.find("/Main.html?ws=" + hostAndPort("127.0.0.1") + path), std::string::npos) << list.body;

  for (const char* file : {"/Main.html", "/Main.js", "/Main.css", "/Protocol/InspectorBackendCommands.js"}) {
    HttpReply reply = client.get(file, hostAndPort("localhost").c_str());
    EXPECT_EQ(reply.status, 200u) << file;
    EXPECT_GT(reply.body.size(), 100u) << file;
  }
  EXPECT_EQ(client.get("/Main.html").contentType, "text/html");
  EXPECT_EQ(client.get("/no-such-file.js").status, 404u);

  std::string ownOrigin = "http://" + hostAndPort("127.0.0.1"), localhostOrigin = "http://" + hostAndPort("localhost");
  EXPECT_EQ(evaluateThrough(client.connect(path, nullptr, ownOrigin.c_str()), "document.title"), "Tab <A>");
  // Host and Origin both say localhost here, the listener's other accepted name. The expression is
  // computed in the page and yields the string "3".
  EXPECT_EQ(evaluateThrough(client.connect(path, hostAndPort("localhost").c_str(), localhostOrigin.c_str()), "1 + 2 + ''"), "3");
}

TEST_F(InspectorListener, InspectsTwoTabsAndDropsAClosedOne) {
  Tab first("First tab", "http://first.test/");
  Tab second("Second tab", "http://second.test/");
  std::string firstPath = listed("First tab");
  std::string secondPath = listed("Second tab");
  ASSERT_FALSE(firstPath.empty());
  ASSERT_FALSE(secondPath.empty());
  EXPECT_NE(firstPath, secondPath);

  Handshake a = client.connect(firstPath);
  Handshake b = client.connect(secondPath);
  ASSERT_NE(a.socket, nullptr);
  ASSERT_NE(b.socket, nullptr);
  // These take over the handshakes' references directly. Both sessions stay open together, and
  // being declared after the tabs they are closed before the tabs go.
  InspectorSocket firstSocket(&client, a.socket);
  InspectorSocket secondSocket(&client, b.socket);
  EXPECT_EQ(firstSocket.evaluate("document.title"), "First tab");
  EXPECT_EQ(secondSocket.evaluate("document.title"), "Second tab");
  // One front-end per target.
  EXPECT_EQ(client.connect(firstPath).status, 409u);

  second.close();
  // The engine learns of the closing on its own threads, so the list and the socket are polled
  // rather than checked once.
  EXPECT_TRUE(client.waitUntil([&] { return client.socketPathOf("Second tab").empty(); })) << "the closed tab is still listed";
  EXPECT_TRUE(client.waitUntil([&] { return secondSocket.isClosed(); })) << "the closed tab's front-end is still open";
  EXPECT_EQ(client.connect(secondPath).status, 404u);
  EXPECT_EQ(firstSocket.evaluate("location.href"), "http://first.test/");
}

// The inodes of this process's sockets.
std::set<std::string> ownSocketInodes() {
  std::set<std::string> inodes;
  DIR* fds = opendir("/proc/self/fd");
  while (dirent* entry = readdir(fds)) {
    // readlink adds no terminator; the zeroed buffer and the size less one keep the text
    // terminated.
    char target[64] = {};
    std::string link = std::string("/proc/self/fd/") + entry->d_name;
    // Links that are not sockets, and entries that are not links, are skipped. From
    // "socket:[12345]", 14 characters long, the substring starts at 8 and takes 14 - 9 = 5
    // characters: "12345".
    if (readlink(link.c_str(), target, sizeof target - 1) > 0 && std::string(target).rfind("socket:[", 0) == 0)
      inodes.insert(std::string(target).substr(8, strlen(target) - 9));
  }
  closedir(fds);
  return inodes;
}

// Local address and port of each of this process's listening TCP sockets.
std::set<std::string> ownListeners() {
  std::set<std::string> inodes = ownSocketInodes(), listeners;
  for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
    std::ifstream in(table);
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
      fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >> inode;
      // State 0A is a listening socket. The tables cover the whole network namespace, so the inode
      // picks out the sockets of this process.
      if (state == "0A" && inodes.count(inode)) listeners.insert(local);
    }
  }
  return listeners;
}

// The form of a port in /proc/net/tcp: four upper-case hex digits with leading zeros, so 9091
// becomes "2383".
std::string hexPort(int port) {
  char text[8];
  snprintf(text, sizeof text, "%04X", port);
  return text;
}

TEST_F(InspectorListener, ListensOnLoopbackOnlyAndThePrivatePortSpeaksNoHttp) {
  Tab tab("Tab A", "http://tab-a.test/");
  std::string path = listed("Tab A");
  ASSERT_FALSE(path.empty());

  const char* backend = getenv("WEBKIT_INSPECTOR_SERVER");
  ASSERT_NE(backend, nullptr);
  ASSERT_EQ(std::string(backend).rfind("127.0.0.1:", 0), 0u) << backend;
  // Skips the prefix checked above and reads the number after the colon.
  int backendPort = atoi(backend + strlen("127.0.0.1:"));
  EXPECT_EQ(getenv("WEBKIT_INSPECTOR_HTTP_SERVER"), nullptr);

  std::set<std::string> listeners = ownListeners();
  EXPECT_TRUE(listeners.count("0100007F:" + hexPort(port()))) << "the listener is not on 127.0.0.1";
  EXPECT_TRUE(listeners.count("0100007F:" + hexPort(backendPort))) << "the private port is not listening on 127.0.0.1";
  for (const std::string& local : listeners) {
    std::string address = local.substr(0, local.find(':'));
    EXPECT_TRUE(address == "0100007F" || address == "00000000000000000000000001000000") << "listening on " << local;
  }

  // The short timeout is for a port that may accept the connection and then say nothing; status 0
  // means that no HTTP answer came.
  EXPECT_EQ(client.get("/", nullptr, nullptr, backendPort, 3).status, 0u);
  Handshake handshake = client.connect("/socket/1/1/WebPage", nullptr, nullptr, backendPort);
  EXPECT_EQ(handshake.socket, nullptr);
  // 101 is the status of a completed WebSocket upgrade.
  EXPECT_NE(handshake.status, 101u);
  // Those attempts left WebKit's server serving the listener.
  EXPECT_EQ(evaluateThrough(client.connect(path), "document.title"), "Tab A");
}

// A raw TCP connection to the listener that never sends; -1 when it cannot connect.
int silentConnection() {
  // Close-on-exec keeps a child process from inheriting the descriptor and holding the connection
  // open after this side closes it.
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port()));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
  if (fd >= 0) close(fd);
  return -1;
}

// True once the listener has closed its end.
bool endedByPeer(int fd) {
  char byte;
  // Without data the non-blocking recv gives -1; after the peer's close it gives 0, and does so
  // again on later calls, so the same descriptor can be counted on each poll.
  return recv(fd, &byte, 1, MSG_DONTWAIT) == 0;
}

// Connections that send nothing hold the application's descriptors only for a while: the oldest
// make room beyond the cap, the others close after the idle time, and a developer's tool is
// answered all along.
TEST_F(InspectorListener, SilentConnectionsAreCappedAndClosedWhileAToolIsAnswered) {
  Tab tab("Tab A", "http://tab-a.test/");
  std::string path = listed("Tab A");
  ASSERT_FALSE(path.empty());
  std::vector<int> silent;
  for (int i = 0; i < 300; ++i) silent.push_back(silentConnection());
  // A failed connection would be -1 in the list and could never count as ended, so the numbers
  // below need all 300.
  ASSERT_EQ(std::count(silent.begin(), silent.end(), -1), 0);

  EXPECT_EQ(client.get("/json").status, 200u) << "answered while 300 connections sit silent";
  EXPECT_EQ(evaluateThrough(client.connect(path), "document.title"), "Tab A");
  auto ended = [&] { return std::count_if(silent.begin(), silent.end(), endedByPeer); };
  // With 300 open and 64 allowed to stay, at least 236 must be closed within five seconds.
  EXPECT_TRUE(client.waitUntil([&] { return ended() >= 300 - 64; }, 5)) << "beyond the cap, the oldest are closed at once";
  // Some must still be open at this point; otherwise the wait below would show nothing about the
  // idle time.
  EXPECT_LT(ended(), 300) << "the newest wait for the idle time";
  EXPECT_TRUE(client.waitUntil([&] { return ended() == 300; }, 10 + 10)) << ended() << " of 300 closed after the idle time";
  for (int fd : silent) close(fd);
  EXPECT_EQ(client.get("/json").status, 200u);
}

}  // namespace
