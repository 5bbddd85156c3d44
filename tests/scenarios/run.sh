#!/usr/bin/env bash
# Runs the scenario table on both machines and compares the results:
# every scenario on the simulated PC (quorvane-sim's scripted mode) and in
# DOSBox (SCENE), one DOSBox run per machine class (and per class with a
# cache or a hand), each scenario there on a drive C: mounted afresh.
#
#   tests/scenarios/run.sh [scenario...]        (names without .scn)
#
# A scenario is a file tests/scenarios/<name>.scn, one setting a line;
# lines starting with # are comments:
#   what TEXT            what it shows
#   machine CLASS        vga (default), ega, cga or hercules
#   menu FILE [C:\DIR]   QUORVN.CFG read from this menu text (folder menus/)
#                        by qvtext /I, in DIR (default: the current directory)
#   copy FILE DOSPATH    a file of the folder files/ put at DOSPATH on C:
#   zeros DOSPATH BYTES  a file of that many zero bytes
#   cd C:\FOLDER         the current directory (made if need be; default C:\)
#   path TEXT            PATH (default C:\)
#   cache C=01,D=41      a disk cache on the multiplex interrupt (CACHESIM
#                        in DOSBox) holding these drives with these status
#                        bytes, every other drive FFh; such scenarios get a
#                        DOSBox run of their own, as CACHESIM stays resident
#   hand STEP...         the user's hand on the mouse: MOUSESIM's steps
#                        column,row,buttons,ticks (quorvane-sim --hand);
#                        such scenarios get a DOSBox run of their own, as
#                        MOUSESIM stays resident in place of DOSBox's driver
#   run COMMAND          a program run, in order; QUORVN, VELKOR, LINEGATE
#                        and QUORVN.HLP lie in C:\
#   keys SCRIPT          the key script of the run above (several lines are
#                        joined): KEYS' keys, {SNAP} and {SNAP-WAIT} where the
#                        screen is caught, {NEXT} (simrun/scene_format.h)
# Each run's screen is also caught when it ends; exit codes and drive C:
# are compared as well. Both machines have a mouse driver (DOSBox always
# has one), a drive D: (DOSBox's holds the tools) and start at noon on
# 1 January 1996 in the card's first text mode.
#
# Work folders stay in build/scenario-runs/ for inspection.
set -u

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
hosted=$root/build
bin=$root/build-dos/bin
tools=$root/build-dos/test-bin
runs=$hosted/scenario-runs
sim=$hosted/simrun/quorvane-sim
compare=$hosted/tests/scenarios/scenario-compare
qvtext=$hosted/menutext/qvtext
dosbox=${DOSBOX:-dosbox}

for tool in "$sim" "$compare" "$qvtext" "$bin/QUORVN.EXE" "$bin/QUORVN.HLP" "$tools/SCENE.EXE" "$tools/CACHESIM.EXE" "$tools/MOUSESIM.EXE"; do
    [ -e "$tool" ] || { echo "scenarios: $tool not built" >&2; echo "scenarios: 0 passed, 1 failed"; exit 1; }
done
command -v "$dosbox" > /dev/null || { echo "scenarios: $dosbox not found"; echo "scenarios: 0 passed, 1 failed"; exit 1; }

if [ $# -gt 0 ]; then
    names=("$@")
else
    names=()
    for file in "$here"/*.scn; do names+=("$(basename "$file" .scn)"); done
fi

started=$(date +%s.%N)
rm -rf "$runs"
mkdir -p "$runs"

# --- reading a scenario -----------------------------------------------------

# Sets machine, directory, path, cache, hand, menus[], copies[], zeros[],
# commands[] and scripts[] from scenario $1; prints a message and fails on
# a line it does not know.
read_scenario() {
    machine=vga directory='C:\' path='C:\' cache= hand=
    menus=() copies=() zeros=() commands=() scripts=()
    local word rest number=0
    while IFS= read -r line || [ -n "$line" ]; do
        number=$((number + 1))
        line=${line%$'\r'}
        [[ $line =~ ^[[:space:]]*(#|$) ]] && continue
        word=${line%% *}
        rest=${line#"$word"}
        rest=${rest# }
        case $word in
            what) ;;
            machine) machine=$rest ;;
            menu) menus+=("$rest") ;;
            copy) copies+=("$rest") ;;
            zeros) zeros+=("$rest") ;;
            cd) directory=$rest ;;
            path) path=$rest ;;
            cache) cache=$rest ;;
            hand) hand=$rest ;;
            run) commands+=("$rest") scripts+=("") ;;
            keys)
                [ ${#commands[@]} -gt 0 ] || { echo "$1.scn:$number: keys before any run"; return 1; }
                scripts[-1]+="$rest " ;;
            *) echo "$1.scn:$number: unknown setting \"$word\""; return 1 ;;
        esac
    done < "$here/$1.scn"
    case $machine in
        vga | ega | cga | hercules) ;;
        *) echo "$1.scn: unknown machine \"$machine\""; return 1 ;;
    esac
    [ ${#commands[@]} -gt 0 ] || { echo "$1.scn: no run"; return 1; }
}

# The host folder of DOS path $2 on drive folder $1 ("C:\MENU" -> $1/MENU).
host_path() {
    local dos=${2#[Cc]:}
    dos=${dos#\\}
    printf '%s/%s' "$1" "${dos//\\//}"
}

# Drive C: in folder $1 as scenario $2 starts: the programs, the help, the
# current directory and the scenario's files.
seed_drive() {
    local drive=$1 name=$2 entry
    mkdir -p "$drive" "$(host_path "$drive" "$directory")"
    cp "$bin/QUORVN.EXE" "$bin/VELKOR.EXE" "$bin/LINEGATE.EXE" "$bin/QUORVN.HLP" "$drive/"
    for entry in "${copies[@]}"; do
        local from=${entry%% *} to
        to=$(host_path "$drive" "${entry#* }")
        mkdir -p "$(dirname "$to")"
        cp "$here/files/$from" "$to" || return 1
    done
    for entry in "${zeros[@]}"; do
        head -c "${entry#* }" /dev/zero > "$(host_path "$drive" "${entry%% *}")"
    done
    for entry in "${menus[@]}"; do
        local text=${entry%% *} folder=$directory
        [ "$text" != "$entry" ] && folder=${entry#* }
        folder=$(host_path "$drive" "$folder")
        mkdir -p "$folder"
        cp "$here/menus/$text" "$folder/" &&
            (cd "$folder" && "$qvtext" /I "$text" > /dev/null) && rm "$folder/$text" ||
            { echo "$name: qvtext /I $text failed"; return 1; }
    done
}

# --- the simulated PC, and the DOSBox batch file of each machine class ------

. "$root/tests/dosbox/code_bat.sh"

declare -A group_count scenario_id scenario_group scenario_machine
failed=0
prepared=()
for name in "${names[@]}"; do
    if [ ! -f "$here/$name.scn" ]; then
        echo "FAIL $name: no such scenario"
        failed=$((failed + 1))
        continue
    fi
    read_scenario "$name" || { echo "FAIL $name"; failed=$((failed + 1)); continue; }
    work=$runs/$name
    mkdir -p "$work/seed" "$work/sim/out" "$work/sim/d"
    seed_drive "$work/seed" "$name" || { echo "FAIL $name"; failed=$((failed + 1)); continue; }
    cp -r "$work/seed" "$work/sim/c"

    # The simulated PC, at once.
    # D: is there on both: DOSBox's holds the tools.
    arguments=(--captures "$work/sim/out" --dir "$work/sim/c" --drive D="$work/sim/d" --adapter "$machine" --mouse on
        --cd "$directory" --path "$path")
    [ -n "$cache" ] && arguments+=(--cache "$cache")
    [ -n "$hand" ] && arguments+=(--hand "$hand")
    for i in "${!commands[@]}"; do arguments+=(--run "${commands[i]}" --keys "${scripts[i]}"); done
    "$sim" "${arguments[@]}" > "$work/sim/log" 2>&1

    # DOSBox, later: its lines in the batch file of the machine class.
    kind=$machine${cache:+-cache}${hand:+-hand}
    group=$runs/dosbox-$kind
    count=${group_count[$kind]:-0}
    count=$((count + 1))
    group_count[$kind]=$count
    id=$(printf 'S%02d' "$count")
    scenario_id[$name]=$id
    scenario_group[$name]=$kind
    scenario_machine[$name]=$machine
    mkdir -p "$group/d/$id"
    cp -r "$work/seed" "$group/c-$id"
    if [ "$count" = 1 ]; then
        cp "$tools/SCENE.EXE" "$tools/CACHESIM.EXE" "$tools/MOUSESIM.EXE" "$group/d/"
        write_code_bat "$group/d/CODE.BAT" %2
        echo '@ECHO OFF' > "$group/d/GROUP.BAT"
    fi
    {
        echo "REM $name"
        echo "Z:\\MOUNT C \"$group/c-$id\" > NUL"
        echo 'C:'
        echo "CD $directory"
        echo "SET PATH=$path"
        [ -n "$cache" ] && echo "D:\CACHESIM /S:*=FF,$cache > NUL"
        [ -n "$hand" ] && echo "D:\MOUSESIM $hand > NUL"
        echo 'D:\SCENE /P'
        for i in "${!commands[@]}"; do
            n=$((i + 1))
            printf '%s\n' "${scripts[i]}" > "$group/d/$id/R$n.KEY"
            echo "D:\\SCENE /L D:\\$id\\R$n.KEY"
            echo "${commands[i]}"
            echo "CALL D:\\CODE.BAT RUN$n D:\\$id\\CODES.TXT"
            echo 'D:\SCENE /E'
            echo "D:\\SCENE /D > D:\\$id\\RUN$n.SCR"
        done
        echo 'D:'
        echo 'Z:\MOUNT -u C > NUL'
    } >> "$group/d/GROUP.BAT"
    prepared+=("$name")
done

declare -A dosbox_machine=([vga]=svga_s3 [ega]=ega [cga]=cga [hercules]=hercules)
for kind in "${!group_count[@]}"; do
    group=$runs/dosbox-$kind
    machine=${kind%%-*}
    sed -i 's/\r\?$/\r/' "$group/d/GROUP.BAT"
    {
        sed "s/^machine=.*/machine=${dosbox_machine[$machine]}/" "$root/tests/dosbox/dosbox.conf"
        printf '[autoexec]\nmount d "%s"\nd:\ncall GROUP.BAT\necho end> D:\\END.TXT\nexit\n' "$group/d"
    } > "$group/dosbox.conf"
    # Two at a time: the machine has two cores.
    [ "$(jobs -r | wc -l)" -ge 2 ] && wait -n
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        timeout -k 5 120 "$dosbox" -conf "$group/dosbox.conf" -noconsole > "$group/dosbox.log" 2>&1 < /dev/null &
done
wait

# --- comparison -------------------------------------------------------------

passed=0 captures=0 bytes=0
for name in "${prepared[@]}"; do
    machine=${scenario_machine[$name]}
    group=$runs/dosbox-${scenario_group[$name]}
    id=${scenario_id[$name]}
    options=()
    [ "$machine" = hercules ] && options+=(--hercules)
    report=$("$compare" "$name" "$runs/$name/sim/out" "$runs/$name/sim/c" "$group/d/$id" "$group/c-$id" "${options[@]}")
    status=$?
    [ -f "$group/d/END.TXT" ] || report+=$'\n'"     the DOSBox run did not come back ($group/dosbox.log)"
    echo "$report"
    if [ $status -eq 0 ] && [ -f "$group/d/END.TXT" ]; then
        passed=$((passed + 1))
        captures=$((captures + $(sed -n 's/.* \([0-9]*\) captures.*/\1/p' <<< "$report")))
        bytes=$((bytes + $(sed -n 's/.* \([0-9]*\) bytes compared.*/\1/p' <<< "$report")))
    else
        echo "     (work folders: $runs/$name, $group)"
        failed=$((failed + 1))
    fi
done
awk -v from="$started" -v to="$(date +%s.%N)" -v n="${#names[@]}" -v c="$captures" -v b="$bytes" \
    -v g="${#group_count[@]}" \
    'BEGIN { printf "scenarios: %d on %d DOSBox runs in %.1f s; %d captures and %d bytes compared\n", n, g, to - from, c, b }'
echo "scenarios: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
