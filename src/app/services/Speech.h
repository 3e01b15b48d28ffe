// Speak: texts queued by compiled code and handed to one speech channel,
// each chained to the next so that they are spoken without a break. The
// pending-speech step runs from a background task while speech is pending.
#pragma once

// True while the queue holds an entry.
bool IsSpeechPending();
// Removes what has been spoken and starts a run of speech when none is going.
void HandleMacPendingSpeech();

// Stops speaking and empties the queue (the end of the application, tests).
void StopAllSpeech();
