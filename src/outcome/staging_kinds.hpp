// Staging kinds shared by the pay lottery (which may force a revival or a
// restart) and the presentation lottery (which draws all the others).
#pragma once

namespace tomira {

// Second-half staging of a spin.
enum class ZENKOUHAN_KOUHAN_ENSHUTU_KIND : int {
  NORMAL,
  ZENKAITEN_ENSHUTU,
  KOUSOKUKAITENZENTEISI_ENSHUTU,
  SLOWAORI_ENSHUTU,
  KOUSOKUAORI_ENSHUTU,
  KOUSOKUKOMAOKURI_ENSHUTU,
  NO3REELKAITEN_ENSHUTU,
  FUKKATSUAORI_ENSHUTU,
  SHOUTOU_YOKOKU,
  FREEDOME_YOKOKU,
  GYAKUTEISI_YOKOKU,
  KOMAOKURI_YOKOKU,
  GYAKUKAITEN_YOKOKU,
  SAISHIDOU_ENSHUTU,
  DANCE_ENSHUTU,
  CHUUOURAINBOW_ENSHUTU,
  SHISHIMAIHENDOU,
  MAX,
};

const char* ToString(ZENKOUHAN_KOUHAN_ENSHUTU_KIND v);

}  // namespace tomira
