#ifndef TINTWISE_COLOUR_PROCESSORFEATURES_H
#define TINTWISE_COLOUR_PROCESSORFEATURES_H

// What the processor offers the vector kernels, asked once.

// True on an x86-64 processor with AVX2 and FMA (and an operating system that
// saves their registers): the kernels built with -mavx2 -mfma may run.
bool hasAvx2AndFma();
// True with AVX-512 F and DQ as well (and their registers saved): the kernel
// built with -mavx512f -mavx512dq may run.
bool hasAvx512();

// Marks the upper halves of the 256-bit vector registers unused (vzeroupper)
// on a processor with AVX; does nothing elsewhere. 256-bit code that returns
// without it, such as some of the painting code, would otherwise make some
// processors run every following legacy SSE instruction several times slower.
// Called on entry to the loops over many colours.
void clearUpperVectorState();

#endif
