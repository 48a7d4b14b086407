// The file stream as scripts write it: opened by its constructors.
namespace Wavefall {

public partial class PKFileStream {
  public PKFileStream(string path, int mode) : base(true) {
    Construct(T);
    Open(path, mode);
  }
  public PKFileStream(string path, int mode, int access) : base(true) {
    Construct(T);
    Open(path, mode, access);
  }
}

}
