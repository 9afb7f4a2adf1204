/*
 * Fills a disc by giving disc_to a plain buffer writer.
 */
#include "console/raster/raster.h"

namespace console::raster {

void disc(Pixels& px, float x, float y, float radius, int color) { disc_to(into(px), x, y, radius, color); }

}  // namespace console::raster
