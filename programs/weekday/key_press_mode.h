#pragma once
// The terminal of standard input key by key while an object lives: no line
// editing, no echo, no signal keys, no flow control, Enter kept as CR. The
// settings come back at its end, and also when a signal ends the program
// meanwhile.

class KeyPressMode {
public:
    KeyPressMode();
    ~KeyPressMode();
    KeyPressMode(const KeyPressMode&) = delete;
    KeyPressMode& operator=(const KeyPressMode&) = delete;
};
