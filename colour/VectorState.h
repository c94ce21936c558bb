#ifndef TINTWISE_COLOUR_VECTORSTATE_H
#define TINTWISE_COLOUR_VECTORSTATE_H

// Marks the upper halves of the 256-bit vector registers unused (vzeroupper)
// on a processor with AVX; does nothing elsewhere. 256-bit code that returns
// without it, such as some of the painting code, would otherwise make some
// processors run every following legacy SSE instruction several times slower.
// Called on entry to the loops over many colours.
void clearUpperVectorState();

#endif
