/*
 * Makes the card showcase on the first Show and reuses it through its handle afterwards, pointing
 * the raw image at its render texture before choosing the card.
 */
#include "meta/CardModelSlot.h"

#include "board/ShowModelCard.h"

void CardModelSlot::Show(const engine::Handle<engine::RawImage>& picture, const std::string& cardId) {
  if (!showModelCard) {
    ShowModelCard* card = ShowModelCard::Make();
    if (!card) return;
    showModelCard = card->handle<ShowModelCard>();
  }
  ShowModelCard* card = showModelCard.get();
  if (engine::RawImage* raw = picture.get()) raw->texture = card->renderTexture;
  card->SetCurrentCard(cardId);
}

void CardModelSlot::Clear() {
  if (ShowModelCard* card = showModelCard.get()) card->Clear();
}
