// The conversation with the game server after the account login. The login server's answer lists the game servers
// the player may enter; the sample connects to the first, and once the handshake is done asks to enter with the
// account's name. What the server answers and pushes is told in the log.
using System;
using System.Collections.Generic;
using Wavefall;

namespace JS.Src {

public class GameServerLink {
  public const string EnterRoute = "entry.enter";

  public class Server {
    public int id;
    public string name;
    public string host;
    public int port;
  }
  public class LoginAnswer {
    public int code;
    public string account;
    public List<Server> servers;
  }

  readonly string account;
  readonly Server server;
  uint enterId;
  public bool Entered { get; private set; }

  GameServerLink(string account, Server server) {
    this.account = account;
    this.server = server;
  }

  // Connects to the first game server the login's answer lists; null when it lists none.
  public static GameServerLink Connect(string loginAnswer, string account) {
    LoginAnswer answer;
    try {
      answer = Json.FromJson<LoginAnswer>(loginAnswer);
    } catch (JsonException e) {
      EDebug.LogWarning("game server: the login's answer cannot be read: " + e.Message);
      return null;
    }
    if (answer.servers == null || answer.servers.Count == 0) {
      EDebug.Log("game server: the login names no game server");
      return null;
    }
    var link = new GameServerLink(account, answer.servers[0]);
    link.Open();
    return link;
  }

  void Open() {
    ZEventCenter.AddEventListener(Client.CONNECT_SERVER, OnConnected);
    ZEventCenter.AddEventListener(Client.LOGIN_SERVER, OnHandshakeDone);
    ZEventCenter.AddEventListener("NetWork_DISCONNECTED", OnDisconnected);
    EDebug.Log("game server: connecting to " + server.name + " at " + server.host + ":" + server.port);
    Client.Run(server.host, server.port, OnResponse, OnPush);
  }

  void OnConnected(ZEvent e) { EDebug.Log("game server: connected to " + server.name); }

  void OnHandshakeDone(ZEvent e) {
    EDebug.Log("game server: the handshake with " + server.name + " is done");
    var body = new Dictionary<string, object> { { "account", account } };
    enterId = Client.Request(EnterRoute, Json.ToJson(body));
  }

  void OnResponse(uint id, uint code, string text) {
    if (id != enterId) return;
    if (code != 0) {
      EDebug.LogWarning("game server: " + server.name + " refused the entry with code " + code);
      return;
    }
    Entered = true;
    EDebug.Log("game server: entered " + server.name + " as " + account + ": " + text);
  }

  void OnPush(string route, string text) { EDebug.Log("game server: " + route + " " + text); }

  void OnDisconnected(ZEvent e) { EDebug.LogWarning("game server: the connection to " + server.name + " ended"); }
}

}
