#!/usr/bin/env bash
# Fails, naming file and line, when an include in src/ points the wrong way:
#   host -> app -> the modules -> common, storage, gif -> engine
# Among the modules only wordcards -> learning/handwriting and puzzle -> arcade go sideways. Inside learning/
# and arcade/ the shared part (handwriting/, the files of arcade/ itself) knows none of its users, and no
# module or game includes another's folder.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top/src"

declare -A below=(
    [engine]=""
    [common]="engine"
    [storage]="engine"
    [gif]="engine"
    [learning]="common storage gif engine"
    [wordcards]="learning common storage gif engine"
    [services]="common storage gif engine"
    [arcade]="common storage gif engine"
    [puzzle]="arcade common storage gif engine"
    [app]="learning wordcards services arcade puzzle common storage gif engine"
    [host]="app learning wordcards services arcade puzzle common storage gif engine"
)

# The part of a module a path lies in: "learning/pinyin", "arcade/fruitlink", or the folder alone for its
# shared files ("arcade", "learning/handwriting" is shared too and named so).
part() {
    local folder=${1%%/*} rest=${1#*/}
    case $folder in
        learning | arcade)
            if [[ $rest == */* ]]; then echo "$folder/${rest%%/*}"; else echo "$folder"; fi ;;
        *) echo "$folder" ;;
    esac
}

bad=0
while IFS= read -r file; do
    from=$(part "$file")
    folder=${from%%/*}
    while IFS=: read -r line included; do
        [ -e "$included" ] || continue  # a system or library header
        to=$(part "$included")
        target=${to%%/*}
        why=
        if [ "$target" = "$folder" ]; then
            # Within a module: its own part, or the shared part of learning/ or arcade/.
            if [ "$from" = "learning/handwriting" ] && [ "$to" != "$from" ]; then
                why="the shared board and list know none of their users"
            elif [ "$from" = arcade ] && [ "$to" != arcade ]; then
                why="the games' shared frame knows none of the games"
            elif [ "$to" != "$from" ] && [ "$to" != "learning/handwriting" ] && [ "$to" != arcade ]; then
                why="$to is another part of $folder"
            fi
        elif [[ " ${below[$folder]} " != *" $target "* ]]; then
            why="$folder may not include $target"
        elif [ "$folder" = wordcards ] && [ "$target" = learning ] && [ "$to" != "learning/handwriting" ]; then
            why="wordcards uses only learning/handwriting"
        elif [ "$folder" = puzzle ] && [ "$target" = arcade ] && [ "$to" != arcade ]; then
            why="puzzle uses only the games' shared frame, not $to"
        fi
        if [ -n "$why" ]; then
            echo "src/$file:$line: includes $included: $why" >&2
            bad=$((bad + 1))
        fi
    done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" | sed 's/^\([0-9]*\):[^"]*"\([^"]*\)".*/\1:\2/')
done < <(find . -type f \( -name '*.cpp' -o -name '*.h' \) -printf '%P\n' | sort)

if ((bad)); then
    echo "includes: $bad point the wrong way (host -> app -> modules -> common, storage, gif -> engine)" >&2
    exit 1
fi
echo "includes: every include in src/ points down"
