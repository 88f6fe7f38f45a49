#pragma once
// What expat needs beside the reader: its faults in Spanish, and the
// single-byte encodings it does not know by itself.

#include <expat.h>

#include <string>

namespace lexorva {

// The message for expat's fault; `rootSeen` once an element was read.
std::string ExpatMessage(XML_Error code, bool rootSeen, bool atEnd);

// An unknown-encoding handler for Windows-1252 and ISO-8859-15.
int XMLCALL OnUnknownEncoding(void* data, const XML_Char* name, XML_Encoding* info);

}  // namespace lexorva
