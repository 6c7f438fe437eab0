#pragma once

// The browser engine refuses to start as root while its sandbox is on, and that
// refusal ends the whole program. For root alone the editor turns the sandbox off.

// For the root user (effective user id 0) only: adds --no-sandbox to the browser
// engine's switches in the environment, and says true. Any other user's
// environment is left alone. Takes effect only when called before the engine
// starts, that is before the editor creates its first browser object.
bool turnOffSandboxForRoot(unsigned effectiveUserId);
