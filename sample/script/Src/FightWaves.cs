// The waves a fight leaves to its script: the first one in pass types 12 and 14, and the next one after a cleared
// wave when the checkpoint does not spawn it by itself; the camp fight, which has no rule of its own in the game,
// is won here when its last wave is cleared. Both the command line's fights and the player's raise them so.
using Wavefall;

namespace JS.Src {

public class FightWaves {
  const int CampFight = 21;
  readonly int passType;
  bool firstWaveRaised;
  bool nextWaveDue;
  int lastWaveRaised = -1;

  public FightWaves(int passType) { this.passType = passType; }

  // Heard inside a death: the next wave is raised on the next step, once the death is handled.
  public void WaveEnded() { nextWaveDue = true; }

  // One step of a started fight.
  public void Raise() {
    if (!firstWaveRaised && (passType == 12 || passType == 14) && NpcMgr.curRound() < 0) {
      firstWaveRaised = true;
      ZEventCenter.DispatchEvent(new ZEvent("CurentGroupDeath_NPC"));
      return;
    }
    if (!nextWaveDue) return;
    nextWaveDue = false;
    int round = NpcMgr.curRound();
    if (round + 1 < NpcMgr.TotalRound()) {
      if (!NpcMgr.IsNotCreateMonster() && lastWaveRaised != round) {
        lastWaveRaised = round;
        ZEventCenter.DispatchEvent(new ZEvent("CurentGroupDeath_NPC"));
      }
    } else if (passType == CampFight) {
      ZEventCenter.DispatchEvent(new ZEvent("COMBAT_WIN"));
    }
  }
}

}
