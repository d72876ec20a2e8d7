#pragma once
// The game's one sound facade: effect sounds, the background track and the soldiers' clash
// loop, plus the two settings of the main screen (music, camera shake). Plays through the
// engine's Audio facade; turning music off mutes the track. A scene singleton; the settings
// start on with every new scene and are not stored.
#include <string>

#include "core/MonoSingleton.h"

// Which engine channel a source plays on.
enum class AudioSource { Music, Effects };

class SoundManager : public MonoSingleton<SoundManager> {
 public:
  // The soldiers' clash plays at most this often, however many soldiers start attacking.
  static constexpr double kSoldierAttackGap = 0.25;

  AudioSource bg_music_player = AudioSource::Music;
  AudioSource action_music_player = AudioSource::Effects;
  bool doMusic = true;
  bool doShark = true;

  void PlaySound(const std::string& key);
  void PlayBGM(const std::string& key);
  void StopBGM();
  void PlaySoldierBGM();
  void StopAll();
  void SetDoMusic(bool can);
  void SetDoShark(bool can);

  void Init() override;
  std::string TypeName() const override { return "SoundManager"; }

 private:
  float VolumeOf(const std::string& key) const;
  double lastSoldierAttack_ = -1e9;
};
