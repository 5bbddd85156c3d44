// VELKOR: switches write caching of the disk cache for the hard disks.
#pragma once

void VelkorMain();
