/*
 * Turns drags and arrow presses into page changes, all of which go through SetPage. A drag records
 * the speed of its last real movement; the release rounds the content's position to a page and
 * uses that speed only when the page is unchanged.
 */
#include "screen/controls/page_scroll_rect.hpp"

#include <cmath>

#include "platform/log/log.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/world.hpp"

namespace tomira {

void PageScrollRect::Awake() {
  const platform::GridLayout* grid = content != nullptr ? content->GetComponent<platform::GridLayout>() : nullptr;
  if (grid != nullptr) pageWidth = grid->cellSize.x + grid->spacing.x;
  if (pageWidth <= 0.0f) platform::Log("PageScrollRect: no page width (a grid layout on the content, or set); pages do not flip");
}

void PageScrollRect::OnBeginDrag(const platform::PointerEventData& e) {
  lastMoveSpeed_ = 0.0f;
  platform::ScrollRect::OnBeginDrag(e);
}

void PageScrollRect::OnDrag(const platform::PointerEventData& e) {
  platform::ScrollRect::OnDrag(e);
  const float dt = GetWorld().Clock().UnscaledDeltaTime();
  // A release may report a last step that does not move; it is not a movement.
  if (dt > 0.0f && e.delta.x != 0.0f) lastMoveSpeed_ = e.delta.x / dt;
}

void PageScrollRect::OnEndDrag(const platform::PointerEventData& e) {
  platform::ScrollRect::OnEndDrag(e);
  // Movement left over from the release would carry the content off the page set below.
  StopMovement();
  if (content == nullptr || pageWidth <= 0.0f) return;
  int page = static_cast<int>(std::lround(content->transform.position.x / pageWidth));
  // With pageWidth 600, x = 1700 rounds to page 3; if that is also the previous page, a speed of
  // 400 passes the default 300 and asks for page 4, which SetPage wraps to 0.
  if (page == prevPageIndex && std::fabs(lastMoveSpeed_) >= volume) page += lastMoveSpeed_ >= 0.0f ? 1 : -1;
  SetPage(page);
}

void PageScrollRect::OnClickLeft() {
  StopMovement();
  SetPage(prevPageIndex + 1);
}

void PageScrollRect::OnClickRight() {
  StopMovement();
  SetPage(prevPageIndex - 1);
}

void PageScrollRect::SetPage(int page) {
  if (page < 0) page = kPages - 1;
  if (page >= kPages) page = 0;
  prevPageIndex = page;
  if (content != nullptr && pageWidth > 0.0f) content->transform.position.x = static_cast<float>(page) * pageWidth;
}

}  // namespace tomira
