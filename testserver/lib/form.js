'use strict';

// Form bodies are parsed by hand: generic parsers fold repeated names into
// objects and lose the order the client wrote the fields in, which is exactly
// what the tests need to see.

function hexValue(code) {
  if (code >= 0x30 && code <= 0x39) return code - 0x30;
  if (code >= 0x41 && code <= 0x46) return code - 0x41 + 10;
  if (code >= 0x61 && code <= 0x66) return code - 0x61 + 10;
  return -1;
}

// '+' is a space and %XX a byte; the bytes are then read as UTF-8. A '%' not
// followed by two hex digits stays as it is, so a faulty encoder shows up in
// the record instead of making the request fail.
function decodeComponent(text) {
  const src = Buffer.from(text, 'utf8');
  const out = Buffer.alloc(src.length);
  let n = 0;
  for (let i = 0; i < src.length; i++) {
    const c = src[i];
    if (c === 0x2b) {
      out[n++] = 0x20;
    } else if (c === 0x25 && i + 2 < src.length && hexValue(src[i + 1]) >= 0 &&
               hexValue(src[i + 2]) >= 0) {
      out[n++] = hexValue(src[i + 1]) * 16 + hexValue(src[i + 2]);
      i += 2;
    } else {
      out[n++] = c;
    }
  }
  return out.subarray(0, n).toString('utf8');
}

// Returns [[name, value], ...] in body order. Empty segments ("a=1&&b=2")
// carry no field and are skipped; a segment without '=' is a field with an
// empty value.
function parseForm(body) {
  const fields = [];
  if (!body) return fields;
  for (const part of body.split('&')) {
    if (part === '') continue;
    const eq = part.indexOf('=');
    const name = eq < 0 ? part : part.slice(0, eq);
    const value = eq < 0 ? '' : part.slice(eq + 1);
    fields.push([decodeComponent(name), decodeComponent(value)]);
  }
  return fields;
}

module.exports = { parseForm, decodeComponent };
