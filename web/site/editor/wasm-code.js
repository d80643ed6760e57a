// The code section of a WebAssembly file, read as far as the page needs:
// each function body's place (line-table.js), and the calls in it, which
// are the places a stack trace names (asyncify.js).
const CODE_SECTION = 10;

export function leb128(bytes, at) {
  let value = 0;
  let shift = 0;
  for (;;) {
    const byte = bytes[at++];
    value += (byte & 0x7f) * 2 ** shift;
    shift += 7;
    if (!(byte & 0x80)) return [value, at];
  }
}

// The code section's contents' offset in the file, and each function
// body's [start, end) counted from there (as the debug information counts).
export function functionBodies(wasm) {
  let at = 8;
  while (at < wasm.length) {
    const id = wasm[at];
    const [size, body] = leb128(wasm, at + 1);
    if (id === CODE_SECTION) {
      let [count, next] = leb128(wasm, body);
      const bodies = [];
      for (; count > 0; --count) {
        const [length, start] = leb128(wasm, next);
        bodies.push([start - body, start - body + length]);
        next = start + length;
      }
      return { codeStart: body, bodies };
    }
    at = body + size;
  }
  return { codeStart: 0, bodies: [] };
}

// What follows an opcode, by kind: LEB128 numbers, fixed bytes, or a
// shape of its own. Opcodes not named here have nothing after them.
const skipLeb = (wasm, at) => leb128(wasm, at)[1];
const skipLebs = (count) => (wasm, at) => {
  for (let k = 0; k < count; ++k) at = skipLeb(wasm, at);
  return at;
};
const skipBytes = (count) => (_, at) => at + count;
const skipVector = (item) => (wasm, at) => {
  let [count, next] = leb128(wasm, at);
  for (; count > 0; --count) next = item(wasm, next);
  return next;
};
// A block type: the empty type 0x40, a value type (one byte, 0x6f and up),
// or a type index (a signed LEB128): the same bytes skip all three.
const IMMEDIATES = new Map([
  ...[0x02, 0x03, 0x04, 0x06].map((op) => [op, skipLeb]), // block, loop, if, try
  ...[0x07, 0x08, 0x09, 0x0c, 0x0d, 0x18].map((op) => [op, skipLeb]), // catch, throw, rethrow, br, br_if, delegate
  [0x0e, (wasm, at) => skipLeb(wasm, skipVector(skipLeb)(wasm, at))], // br_table
  [0x10, skipLeb], [0x11, skipLebs(2)], [0x12, skipLeb], [0x13, skipLebs(2)], // the calls
  [0x1c, skipVector(skipBytes(1))], // select with types
  ...[0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26].map((op) => [op, skipLeb]), // locals, globals, tables
  ...Array.from({ length: 0x3e - 0x28 + 1 }, (_, k) => [0x28 + k, skipLebs(2)]), // loads and stores
  [0x3f, skipLeb], [0x40, skipLeb], // memory.size, memory.grow
  [0x41, skipLeb], [0x42, skipLeb], [0x43, skipBytes(4)], [0x44, skipBytes(8)], // constants
  [0xd0, skipLeb], [0xd2, skipLeb], // ref.null, ref.func
]);
// After 0xfc: saturating truncations (0 to 7) have nothing; the bulk
// memory and table operations one or two indices.
const PREFIXED = [0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 2, 1, 2, 1, 2, 1, 1, 1];
const CALL = 0x10;
const CALL_INDIRECT = 0x11;

function skipPrefixed(wasm, at) {
  const [operation, next] = leb128(wasm, at);
  if (operation >= PREFIXED.length) throw new Error(`unknown operation 0xfc ${operation}`);
  return skipLebs(PREFIXED[operation])(wasm, next);
}

// The calls of each function body, in their order: {start, end, callee}
// with start and end in the file, callee the function's index or
// "indirect" (a rewrite may number the types anew). Code beyond what
// clang and binaryen write for the page (SIMD, say) throws.
export function callSites(wasm) {
  const { codeStart, bodies } = functionBodies(wasm);
  return bodies.map(([bodyStart, bodyEnd]) => {
    const end = codeStart + bodyEnd;
    let at = skipVector(skipLebs(2))(wasm, codeStart + bodyStart); // the locals
    const calls = [];
    while (at < end) {
      const start = at;
      const op = wasm[at++];
      if (op === 0xfc) at = skipPrefixed(wasm, at);
      else if (op === 0xfd || op === 0xfb || op === 0x1f) throw new Error(`unread operation 0x${op.toString(16)}`);
      else at = IMMEDIATES.get(op)?.(wasm, at) ?? at;
      if (op === CALL) calls.push({ start, end: at, callee: leb128(wasm, start + 1)[0] });
      if (op === CALL_INDIRECT) calls.push({ start, end: at, callee: 'indirect' });
    }
    return calls;
  });
}
