#include "ui/SoundManager.h"

#include "config/DEFINE.h"
#include "config/GameDateManager.h"
#include "config/KeyNames.h"
#include "engine/audio/Audio.h"

void SoundManager::Init() {
  // The facade outlives scenes; a new manager starts with music on, so bring it in line.
  engine::Audio::SetMusicMuted(!doMusic);
}

float SoundManager::VolumeOf(const std::string& key) const {
  // The sound table's volume when the key has a row; full volume otherwise (no log: bullets
  // name their own impact sounds, which need no row).
  if (GameDateManager* config = GameDateManager::Instance()) {
    if (auto row = config->GetSoundDic().Find(key)) return static_cast<float>(row->volume);
  }
  return 1;
}

void SoundManager::PlaySound(const std::string& key) {
  if (key.empty() || key == DEFINE::STRING_EMPTY) return;
  engine::Audio::PlaySound(key, VolumeOf(key));
}

void SoundManager::PlayBGM(const std::string& key) {
  if (key.empty() || key == DEFINE::STRING_EMPTY) return;
  engine::Audio::PlayMusic(key, VolumeOf(key));
}

void SoundManager::StopBGM() { engine::Audio::StopMusic(); }

void SoundManager::PlaySoldierBGM() {
  double now = scene() ? scene()->time() : 0;
  if (now - lastSoldierAttack_ < kSoldierAttackGap) return;
  lastSoldierAttack_ = now;
  PlaySound(SoundKey::SoldierAttack);
}

void SoundManager::StopAll() {
  if (engine::Audio::IsMusicPlaying()) engine::Audio::StopMusic();
}

void SoundManager::SetDoMusic(bool can) {
  doMusic = can;
  engine::Audio::SetMusicMuted(!can);
}

void SoundManager::SetDoShark(bool can) { doShark = can; }
