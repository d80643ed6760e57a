// The bytes of the keys a terminal's line mode takes for editing and signals.
export const CTRL_C = 0x03;
export const CTRL_D = 0x04;
export const BACKSPACE = 0x08;
export const TAB = 0x09;
export const LF = 0x0a;
export const CR = 0x0d;
export const CTRL_U = 0x15;
export const CTRL_V = 0x16;
export const CTRL_W = 0x17;
export const CTRL_Z = 0x1a;
export const CTRL_BACKSLASH = 0x1c;
export const DEL = 0x7f;
