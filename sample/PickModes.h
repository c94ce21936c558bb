#ifndef TINTWISE_SAMPLE_PICKMODES_H
#define TINTWISE_SAMPLE_PICKMODES_H

// How a click on the image picks: the square of the pick size under the
// pointer, or the rectangle dragged.
enum class PickMethod { Click, RubberBand };
// Whether a pick becomes the current colour or an item of the multiple
// selection.
enum class SelectionMode { Single, Multiple };

#endif
