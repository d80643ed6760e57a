// Whether this browser has WebAssembly's JavaScript Promise Integration,
// through which an edited program waits for a key (program-waits.js). Where
// it has not (Firefox ESR 140, say), the compile worker rewrites the program
// with binaryen's Asyncify (asyncify.js). Asked in the page alone, which
// tells its compile worker; a program itself says how it waits.
export const promiseIntegration =
  typeof WebAssembly.Suspending === 'function' && typeof WebAssembly.promising === 'function';
