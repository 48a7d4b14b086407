// The game-server connection as scripts write it: the event names, the two callback shapes and typed overloads.
using System;

namespace Wavefall {

public static partial class Client {
  public const string LOGIN_SERVER = "LOGIN_SERVER";
  public const string CONNECT_SERVER = "CONNECT_SERVER";

  public delegate void ResponseCallBack(uint id, uint code, string msgString);
  public delegate void PushCallBack(string route, string jsonString);

  public static bool IsNetConnected { get { return GetIsNetConnected(); } }

  public static void Run(string host, int port, ResponseCallBack responseFun, PushCallBack pushFun) {
    Action<uint, uint, string> onResponse = null;
    Action<string, string> onPush = null;
    if (responseFun != null) onResponse = (id, code, text) => responseFun(id, code, text);
    if (pushFun != null) onPush = (route, text) => pushFun(route, text);
    Run(host, port, (object)onResponse, (object)onPush);
  }

  public static uint Request(string route, string msg) { return Request(route, (object)msg); }
  public static void Notify(string route, string msg) { Notify(route, (object)msg); }
}

}
