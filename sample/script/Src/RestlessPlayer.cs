// How a restless player fights, for a soak: taps the screen at random places and moments, casts the team skill by
// hand when it is ready, pauses and resumes, and now and then leaves a fight mid-way for home. After a minute of a
// fight the player stops tapping and lets the auto fight walk on: a fight with no time limit (the boss-HP fight)
// otherwise never ends while taps keep turning the team away from its march. Every choice comes from the run's
// seed, so a soak run that finds a fault finds it again.
using System;
using Wavefall;

namespace JS.Src {

public class RestlessPlayer {
  const string PauseKey = "RESTLESS_PAUSE";
  const int TappingFrames = 1800;  // a minute at the fixed step
  readonly System.Random chance;
  int pauseLeft;  // frames until a pause ends; 0 when not paused
  int leaveAt;    // the fight frame the player leaves at; -1 to stay to the end

  public RestlessPlayer(uint seed) { chance = new System.Random((int)(seed * 2654435761u >> 1)); }

  // A fresh fight: about one in four is left between two seconds and half a minute in.
  public void FightStarted() {
    pauseLeft = 0;
    leaveAt = chance.Next(4) == 0 ? chance.Next(60, 900) : -1;
  }

  // One frame of the fight, once the level has started. True when the player leaves it now.
  public bool Play(int frame) {
    if (pauseLeft > 0) {
      if (--pauseLeft == 0) Resume();
      return false;
    }
    if (leaveAt >= 0 && frame >= leaveAt) return true;
    if (chance.Next(20) == 0) {
      // The place is drawn even when no tap follows, so the later choices stay those of the seed.
      float x = (float)chance.NextDouble(), y = (float)chance.NextDouble();
      if (frame < TappingFrames) Scenario.Tap(x, y);
    }
    var skills = TeamSkillMgr.Instance() as TeamSkillMgr;
    if (skills != null && skills.isCanUse && chance.Next(30) == 0) skills.UseSkill();
    if (chance.Next(400) == 0) {
      pauseLeft = chance.Next(10, 90);
      Times().AddTimeScale(0, PauseKey);
    }
    return false;
  }

  // Before the fight is left, whether it ended or the player walks out: a pause never outlives its fight.
  public void Leaving() {
    if (pauseLeft > 0) Resume();
    pauseLeft = 0;
  }

  static TimeMgr Times() { return TimeMgr.Instance() as TimeMgr; }
  void Resume() { Times().DelTimeScale(0, PauseKey); }
}

}
