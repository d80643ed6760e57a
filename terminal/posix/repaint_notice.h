#pragma once
// Raw mode's notice that a repaint is due, set in a signal handler and
// seen by the waits: a flag, and a pipe that wakes a wait in progress.
namespace terminal::repaint_notice {

// Makes the pipe, once; before it nothing is ever due.
void open();

// Safe inside a signal handler.
void note();

bool due();

// The pipe's end a wait watches; -1 before open.
int wake_fd();

// Whether one was due; clears it.
bool take();

}  // namespace terminal::repaint_notice
