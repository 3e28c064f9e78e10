#pragma once

// The two sounds that nearly every button of the interface plays before it acts.
namespace UiSound {

void Confirm();
void Cancel();

}  // namespace UiSound
