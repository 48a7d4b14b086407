// The bus's event classes and listeners as scripts write them: constructors with their arguments, listeners as
// delegates.
using System;

namespace Wavefall {

public partial class ZEvent {
  // Named on first use: the order of static initialisers across the parts of a class is not defined.
  static int? argsField;
  static int ArgsField { get { return (argsField ?? (argsField = Native.MemberId(T, "args", -1))).Value; } }

  public ZEvent(string name) : base(true) {
    Construct(T);
    this.name = name;
  }
  public ZEvent(string name, object a) : this(name) { arg = a; }
  public ZEvent(string name, object a, object a1) : this(name) {
    arg = a;
    arg1 = a1;
  }
  public ZEvent(string name, object a, object a1, object a2) : this(name) {
    arg = a;
    arg1 = a1;
    arg2 = a2;
  }
  public ZEvent(string name, object[] values) : this(name) { Native.SetValue(handle, ArgsField, values); }
}

public partial class LoadEvent {
  public LoadEvent(string name, int rate) : base(true) {
    Construct(T);
    this.name = name;
    this.rate = rate;
  }
}

public partial class RemoveEffect {
  public RemoveEffect(string name) : base(true) {
    Construct(T);
    this.name = name;
  }
  public RemoveEffect(string name, int id, int instanceID) : this(name) {
    this.id = id;
    this.instanceID = instanceID;
  }
}

public static partial class ZEventCenter {
  public static void AddEventListener(string eventType, Action<ZEvent> fun) {
    AddEventListener(eventType, (object)fun);
  }
  public static void AddEventListener(string eventType, Action<ZEvent> fun, bool isInsert) {
    AddEventListener(eventType, (object)fun, isInsert);
  }
  public static void RemoveEventListener(string eventType, Action<ZEvent> func) {
    RemoveEventListener(eventType, (object)func);
  }
}

public partial class MEventDelegate {
  public delegate bool RequestDelegate();
  static int? requestField;
  static int RequestField { get { return (requestField ?? (requestField = Native.MemberId(T, "request", -1))).Value; } }

  public MEventDelegate(RequestDelegate reqDelegate) : base(true) {
    Construct(T);
    Native.SetValue(handle, RequestField, reqDelegate);
  }
  public RequestDelegate requestDelegate {
    get {
      var r = (RequestDelegate)Native.GetValue(handle, RequestField);
      GC.KeepAlive(this);
      return r;
    }
  }
}

}
