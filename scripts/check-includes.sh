#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails, naming the places, when a folder of gui/ includes from a folder above it. Each folder
# includes only from those that follow it in: startup, mainwindow, document, dialogs, widgets;
# browserengine includes none of them.
set -euo pipefail
cd "$(dirname "$0")/../gui"

# folder:the folders it must not include from
rules=(
    'widgets:dialogs|document|mainwindow|startup|browserengine'
    'dialogs:document|mainwindow|startup'
    'document:mainwindow|startup|browserengine'
    'mainwindow:startup'
    'browserengine:widgets|dialogs|document|mainwindow|startup'
)
found=0
for rule in "${rules[@]}"; do
    if grep -rnE "#include \"(${rule#*:})/" "${rule%%:*}"; then
        found=1
    fi
done
if ((found)); then
    echo "These includes run up between the folders of gui/ (see gui/README.md)" >&2
    exit 1
fi
