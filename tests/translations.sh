#!/usr/bin/env bash
# Every text of the sources has a finished translation in each .ts file: lupdate, run on a
# copy, adds what the sources hold and the file lacks as unfinished. Qt's own dialog texts
# (the QFileDialog context) come with Qt's translation.
set -euo pipefail
sources=$1
shift
lupdate=$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for ts in "$@"; do
    copy=$scratch/$(basename "$ts")
    cp "$ts" "$copy"
    "$lupdate" -silent -no-obsolete -locations none "$sources/res" "$sources/src" -ts "$copy"
    python3 - "$copy" <<'PY' || exit 1
import sys, xml.etree.ElementTree as tree
missing = []
for context in tree.parse(sys.argv[1]).getroot().iter('context'):
    name = context.findtext('name')
    if name == 'QFileDialog':
        continue
    for message in context.iter('message'):
        translation = message.find('translation')
        if translation is None or translation.get('type') in ('unfinished', 'vanished', 'obsolete') \
                or not (translation.text or '').strip():
            missing.append(f'{name}: {message.findtext("source")!r}')
if missing:
    print(f'{sys.argv[1]}: {len(missing)} texts without a finished translation:')
    print('\n'.join(missing))
    sys.exit(1)
PY
done
echo "translations: passed"
