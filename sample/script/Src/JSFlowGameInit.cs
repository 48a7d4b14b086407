// The script layer's entry: start-up makes one and calls Init once the module has loaded.
namespace JS.Src {

public class JSFlowGameInit {
  public static JSFlowGameInit Current { get; private set; }
  public bool Inited { get; private set; }

  public void Init() {
    Current = this;
    Inited = true;
    PKJsApi.Screens.Open("login");
  }
}

}
