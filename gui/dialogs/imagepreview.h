// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QFileDialog;

namespace tessaly {

// Adds a small preview of the selected picture (PNG, GIF, JPEG and whatever else Qt reads)
// beside the file list of an open dialog.
void addImagePreview(QFileDialog &dialog);

} // namespace tessaly
