#!/usr/bin/env bash
# ./test share: runs the table engine's tests on a firm folder that a file server shares over SMB. A Debian guest,
# built once from Debian's packages into build/share/guest, serves a folder of its own disk with Samba and mounts it
# twice over CIFS (SMB 3.1.1, cache=strict), the second time on a connection of its own as a second station's. The
# engine's test program runs on the guest's local disk and on the share, each test in a program of its own, several at
# once; its counting stations go alternately through the two connections. Then the tests of the other programs that use
# a second station (two_station_tests.py finds them), or those programs whole, run with their folders on the share and
# every second station through the second connection, each program in shards, and counting stations measure saves per
# second, one alone and two at once. The test programs come from the
# project's build folder, which the guest reads over 9p.
#
# ./test share [--project DIR] [--filter PATTERN] [--where "local share"] [--repeat N] [--jobs N] [--command CMD]
#   --project DIR    the checkout whose build/tests/xbase_tests and tests/support are used (this one by default)
#   --filter PATTERN a GoogleTest filter for xbase_tests
#   --where LIST     which folders the engine's tests run on: local, share, both (the default) or none ("")
#   --programs LIST  the other test programs to run on the share, by subsystem ("frame admin ..." by default; "" none)
#   --whole          runs those programs whole, not only their tests that use a second station
#   --shards N       runs each of those in N parts side by side (2 by default)
#   --rate-seconds S how long the counting stations count saves in each measurement (30 by default; 0 none)
#   --repeat N       runs the chosen tests N times over
#   --jobs N         runs N tests at once, on as many processors of the guest (3 by default)
#   --command CMD    runs CMD in the guest instead, from a folder holding tests/ and bin/, with ONE, TWO and LOCAL
#                    naming the two mounts and a folder of the guest's disk
#   --time-limit S   stops the tests after S seconds
#   --when-possible  says so and succeeds where the machine cannot run the guest in reasonable time
set -euo pipefail
cd "$(dirname "$0")/.."

project=$PWD filter='*' where='local share' repeat=1 jobs=3 command='' time_limit='' when_possible=0
programs='frame admin cash bank posting documents generalledger' whole=0 shards=2 rate_seconds=30
while (($#)); do
    case $1 in
    --project) project=$(realpath "$2") && shift ;;
    --filter) filter=$2 && shift ;;
    --where) where=$2 && shift ;;
    --programs) programs=$2 && shift ;;
    --shards) shards=$2 && shift ;;
    --whole) whole=1 ;;
    --rate-seconds) rate_seconds=$2 && shift ;;
    --repeat) repeat=$2 && shift ;;
    --jobs) jobs=$2 && shift ;;
    --command) command=$2 && shift ;;
    --time-limit) time_limit=$2 && shift ;;
    --when-possible) when_possible=1 ;;
    *) echo "share: unknown argument $1" >&2 && exit 2 ;;
    esac
    shift
done

here=$PWD/build/share
guest=$here/guest
as_root=()
((EUID == 0)) || as_root=(sudo)

say() { echo "share: $*"; }

# Why KVM cannot run the guest here; nothing where it can. KVM runs a stock kernel only with the processor's own
# virtualisation; under a /dev/kvm without it (a nested one) the guest's kernel stops before its first message, so
# such a machine emulates the whole guest instead.
kvm_refusal() {
    if [[ ! -c /dev/kvm ]]; then
        echo "there is no /dev/kvm"
    elif ! (exec 3<>/dev/kvm) 2>/dev/null; then
        echo "/dev/kvm cannot be opened for reading and writing"
    elif ! grep -qwE 'vmx|svm' /proc/cpuinfo; then
        echo "/dev/kvm is there, but the processor offers no virtualisation of its own (vmx or svm): a nested KVM"
    fi
}
kvm_usable() {
    [[ -z $(kvm_refusal) ]]
}

# The Debian repositories that the machine's apt reads, as sources.list lines. apt knows a repository's origin once it
# has read its index.
debian_sources() {
    local sources
    for _ in 1 2; do
        sources=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT) $(ORIGIN)' 'Created-By: Packages' |
            awk '$4 == "Debian" { print "deb " $1 " " $2 " " $3 }' | sort -u)
        [[ -n $sources ]] && break
        "${as_root[@]}" apt-get update -qq >/dev/null
    done
    echo "$sources"
}

# The programs that the guest runs, in the project's build folder: the engine's, the test programs by subsystem, and
# the programs that those start.
guest_programs() {
    echo tests/xbase_tests tests/counting_station bin/tabledump
    local name
    for name in $programs; do
        echo "tests/${name}_tests"
    done
    [[ -n $programs ]] && echo tests/station_holder tests/lock_racer tests/posting_station bin/sheet
}

# The packages of the libraries that the test programs load.
runtime_packages() {
    local program
    for program in $(guest_programs); do
        program=$project/build/$program
        ldd "$program" | awk '/=> \// { print $3 }'
    done | sort -u | while read -r library; do
        # Debian's packages name a library by the path they ship it under, which the merged /usr may hide.
        dpkg-query -S "$library" 2>/dev/null || dpkg-query -S "/usr$library" 2>/dev/null ||
            dpkg-query -S "$(realpath "$library")" 2>/dev/null || echo "share: no package holds $library." >&2
    done | cut -d: -f1 | tr ', ' '\n\n' | sed '/^$/d' | sort -u
}

guest_packages() {
    echo linux-image-amd64 samba cifs-utils iproute2 procps strace
    # What the tests start beside the programs: their own Python packages and independent checkers (openssl, ...).
    sed -n '/^# Tests and their independent checkers/,/^$/p' packages.txt | grep -vE '^#|^$|-dev$|^clang'
    runtime_packages
}

# build_guest ID PACKAGES...: lays a Debian system into a folder, then packs it into the guest's disk image.
build_guest() {
    local id=$1 sources suite mirror new=$here/guest.new
    shift
    sources=$(debian_sources)
    suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
    mirror=$(awk -v suite="$suite" '$3 == suite { print $2; exit }' <<<"$sources")
    [[ -n $mirror ]] || { say "the machine's apt configuration names no Debian mirror for $suite." && return 1; }
    say "building the guest: Debian $suite from $mirror with $# packages."
    "${as_root[@]}" umount "$new/root/proc" 2>/dev/null || true
    "${as_root[@]}" rm -rf "$new"
    mkdir -p "$new"
    local root=$new/root
    "${as_root[@]}" debootstrap --variant=minbase --components=main "$suite" "$root" "$mirror" >"$new/debootstrap.log" ||
        { tail -20 "$new/debootstrap.log" && return 1; }
    "${as_root[@]}" tee "$root/etc/apt/sources.list" >/dev/null <<<"$sources"
    # Services are not started in the folder; the guest starts what it needs itself.
    printf '#!/bin/sh\nexit 101\n' | "${as_root[@]}" tee "$root/usr/sbin/policy-rc.d" >/dev/null
    "${as_root[@]}" chmod +x "$root/usr/sbin/policy-rc.d"
    "${as_root[@]}" install -m 755 tests/share/guest-init "$root/sbin/vorn-init"
    "${as_root[@]}" mount -t proc proc "$root/proc"
    local status=0
    "${as_root[@]}" chroot "$root" sh -c "apt-get update -qq && DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends $* && apt-get clean" >"$new/packages.log" 2>&1 || status=$?
    "${as_root[@]}" umount "$root/proc"
    ((status == 0)) || { tail -20 "$new/packages.log" && return 1; }
    "${as_root[@]}" cp "$root"/boot/vmlinuz-* "$new/vmlinuz"
    "${as_root[@]}" cp "$root"/boot/initrd.img-* "$new/initrd.img"
    local size
    size=$(("$(du -sm "$root" | cut -f1)" * 3 / 2 + 512))
    "${as_root[@]}" mkfs.ext4 -q -F -L vorn -d "$root" "$new/root.img" "${size}M" >/dev/null
    "${as_root[@]}" rm -rf "$root"
    "${as_root[@]}" chown -R "$(id -u):$(id -g)" "$new"
    echo "$id" >"$new/id"
    rm -rf "$guest"
    mv "$new" "$guest"
}

if ! kvm_usable && ((when_possible)); then
    say "the engine's tests on an SMB share are skipped: this machine offers no usable KVM ($(kvm_refusal))," \
        "and under emulation they take half an hour and more (./test share runs them all the same)."
    exit 0
fi
[[ $jobs =~ ^[1-9][0-9]*$ ]] || { say "--jobs takes a number of tests at once, not $jobs." && exit 2; }
[[ $shards =~ ^[1-9][0-9]*$ ]] || { say "--shards takes a number of parts, not $shards." && exit 2; }
[[ $rate_seconds =~ ^[0-9]+$ ]] || { say "--rate-seconds takes a number of seconds, not $rate_seconds." && exit 2; }

for tool in debootstrap qemu-system-x86_64 mkfs.ext4; do
    command -v "$tool" >/dev/null || { say "$tool is missing: ./test share installs it with packages.txt." && exit 1; }
done
for place in $where; do
    [[ $place == local || $place == share ]] || { say "--where takes local and share, not $place." && exit 2; }
done
for program in $(guest_programs); do
    [[ -x $project/build/$program ]] || { say "$project/build/$program is missing: build it first." && exit 1; }
done

mkdir -p "$here"
exec 9>"$here/lock"
flock 9

start=$(date +%s)
read -ra packages <<<"$(guest_packages | tr '\n' ' ')"
# The guest is built anew when what goes into it changes.
id=$( (
    echo 1
    printf '%s\n' "${packages[@]}"
    debian_sources
    cat tests/share/guest-init
) | sha256sum | cut -c1-16)
if [[ $(cat "$guest/id" 2>/dev/null) != "$id" ]]; then
    build_guest "$id" "${packages[@]}" || { say "the guest cannot be built." && exit 1; }
    say "the guest is built in $(($(date +%s) - start)) s."
fi

# Each run has a folder of its own, so that runs from several checkouts can share one guest; it is kept for a day.
flock -u 9
mkdir -p "$here/runs"
find "$here/runs" -mindepth 1 -maxdepth 1 -mtime +0 -exec rm -rf {} +
run=$(mktemp -d "$here/runs/$(date +%Y%m%d-%H%M%S)-XXXX")
mkdir -p "$run/out"
truncate -s 8G "$run/scratch.img"
mkfs.ext4 -q -F "$run/scratch.img"

# The tests have a time limit, and the guest one for all of them.
if kvm_usable; then
    say "KVM is usable: the guest runs at the processor's own speed."
    machine=(-machine q35,accel=kvm -cpu host)
    time_limit=${time_limit:-1200}
else
    say "no usable KVM here ($(kvm_refusal)): the guest is emulated, which is slow."
    machine=(-machine q35 -accel tcg,thread=multi -cpu max)
    time_limit=${time_limit:-4800}
fi
limit=$((time_limit + 600))s
{
    printf 'PROJECT=%q\n' "$project"
    printf 'FILTER=%q\n' "$filter"
    printf 'WHERE=%q\n' "$where"
    printf 'REPEAT=%q\n' "$repeat"
    printf 'COMMAND=%q\n' "$command"
    printf 'TIME_LIMIT=%q\n' "$time_limit"
    printf 'JOBS=%q\n' "$jobs"
    printf 'PROGRAMS=%q\n' "$programs"
    printf 'SHARDS=%q\n' "$shards"
    printf 'WHOLE=%q\n' "$whole"
    printf 'RATE_SECONDS=%q\n' "$rate_seconds"
} >"$run/out/job.sh"
escape() { echo "${1//,/,,}"; }
processors=$((jobs > 3 ? jobs : 3))
qemu=(qemu-system-x86_64 "${machine[@]}" -smp "$processors" -m "${processors}G"
    -display none -monitor none -serial stdio -no-reboot -nic none
    -kernel "$guest/vmlinuz" -initrd "$guest/initrd.img"
    -append "root=/dev/vda rw console=ttyS0 quiet panic=-1 init=/sbin/vorn-init"
    -drive "file=$(escape "$guest/root.img"),format=raw,if=virtio,snapshot=on"
    -drive "file=$(escape "$run/scratch.img"),format=raw,if=virtio"
    -virtfs "local,path=$(escape "$PWD/tests/share"),mount_tag=scripts,security_model=none,readonly=on"
    -virtfs "local,path=$(escape "$project"),mount_tag=project,security_model=none,readonly=on"
    -virtfs "local,path=$(escape "$run/out"),mount_tag=out,security_model=none")
say "starting the guest; its console follows."
status=0
timeout --kill-after=20 "$limit" "${qemu[@]}" </dev/null > >(tee "$run/console.log") 2>&1 &
guest_pid=$!
# Whatever stops this script stops the guest too.
trap 'kill "$guest_pid" 2>/dev/null || true' EXIT
wait "$guest_pid" || status=$?
trap - EXIT
rm -f "$run/scratch.img"
if [[ ! -e $run/out/done ]]; then
    ((status == 124)) && say "the guest did not finish within $limit and was stopped."
    say "the guest stopped before it finished (see $run/console.log)."
    exit 1
fi
if [[ -n $command ]]; then
    exit "$(cat "$run/out/command.status")"
fi
python3 tests/share/summary.py "$run/out" $where ${programs:+programs} "$(($(date +%s) - start))"
