#!/usr/bin/python3
"""A word count past one machine: vorbalin-list on Dask's distributed scheduler.

The map runs `vorbalin-list -c` on each shard, on a worker that has the shard; the reduce
merges the shards' counted lists with `vorbalin-list --merge`, a few at a time, in a tree.
Counted lists add up as multisets, so the result is, byte for byte, what one run over all
the shards gives. With --plain the lists are plain word lists; those merge into the list of
the whole only in the shards' order, which the reduce keeps.

    dask_count.py --local 4 shard1.txt shard2.txt ... > counts.lst
    dask_count.py --scheduler tcp://10.0.0.1:8786 host1:/data/a.txt host2:/data/b.txt ...

A shard named HOST:PATH is read on a worker of that host only (a relative PATH with a
colon in it is written ./PATH); a plain PATH on any worker that sees it (a local cluster, or
a file system the workers share). --tool-options go to vorbalin-list as they are ("-e utf-8
-x stop.lst --lf"); a stop list must be where the workers read it.
"""

import argparse
import os
import shlex
import subprocess
import sys
import tempfile

from distributed import Client, LocalCluster

# Lists merged by one reduce task: a merge reads them side by side, so a few dozen cost
# nothing, and a tree of such merges keeps every task's inputs small.
MERGE_FAN_IN = 16


def run_tool(tool, arguments):
    """The tool's output; its message and status where it fails."""
    done = subprocess.run([tool] + arguments, stdin=subprocess.DEVNULL,
                          capture_output=True, check=False)
    if done.returncode != 0:
        raise RuntimeError(done.stderr.decode(errors="replace").strip()
                           or f"{tool} ended with status {done.returncode}")
    return done.stdout


def count_shard(tool, options, path, plain):
    """The map: the shard's list, counted unless plain."""
    return run_tool(tool, ([] if plain else ["-c"]) + options + ["--", path])


def merge_lists(tool, options, plain, *lists):
    """The reduce: lists merged, in the order given."""
    with tempfile.TemporaryDirectory(prefix="vorbalin-reduce-") as folder:
        names = []
        for number, data in enumerate(lists):
            name = os.path.join(folder, f"{number:06d}.lst")
            with open(name, "wb") as out:
                out.write(data)
            names.append(name)
        if plain:
            starts = [item for name in names for item in ("-l", name)]
            return run_tool(tool, options + starts + ["--", "-"])
        return run_tool(tool, ["--merge"] + merge_options(options) + names)


def merge_options(options):
    """Of the map's options, those a merge takes: the encoding and the line ends."""
    kept = []
    for at, option in enumerate(options):
        if option == "--lf" or option.startswith(("-e", "--enc")):
            kept.append(option)
            if option in ("-e", "--encoding") and at + 1 < len(options):
                kept.append(options[at + 1])
    return kept


def where(shard):
    """The shard's path, and the host whose worker must read it, if named."""
    host, colon, path = shard.partition(":")
    if colon and host and "/" not in host:
        return path, host
    return shard, None


def tree_reduce(client, tool, options, plain, parts):
    """Merges the parts in groups, in order, until one is left."""
    while len(parts) > 1:
        parts = [client.submit(merge_lists, tool, options, plain, *parts[i:i + MERGE_FAN_IN],
                               pure=False)
                 for i in range(0, len(parts), MERGE_FAN_IN)]
    return parts[0]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    cluster_choice = parser.add_mutually_exclusive_group(required=True)
    cluster_choice.add_argument("--scheduler", help="address of a running Dask scheduler")
    cluster_choice.add_argument("--local", type=int, metavar="WORKERS",
                                help="start a local cluster of this many worker processes")
    parser.add_argument("--tool", default="vorbalin-list", help="the vorbalin-list to run")
    parser.add_argument("--plain", action="store_true", help="plain word lists, not counts")
    parser.add_argument("--tool-options", default="", metavar="OPTIONS",
                        help="options for vorbalin-list, such as \"-e utf-8 -x stop.lst\"")
    parser.add_argument("-o", "--output", help="write the list here, not to standard output")
    parser.add_argument("shards", nargs="+", help="PATH or HOST:PATH, in the corpus's order")
    arguments = parser.parse_args()
    options = shlex.split(arguments.tool_options)
    # The shards in a worker's environment are read there: tools and paths as given.
    if arguments.local:
        cluster = LocalCluster(n_workers=arguments.local, threads_per_worker=1,
                               processes=True, dashboard_address=None)
        client = Client(cluster)
    else:
        cluster = None
        client = Client(arguments.scheduler)
    try:
        mapped = []
        for shard in arguments.shards:
            path, host = where(shard)
            pinned = {"workers": [host], "allow_other_workers": False} if host else {}
            mapped.append(client.submit(count_shard, arguments.tool, options, path,
                                        arguments.plain, pure=False, **pinned))
        result = tree_reduce(client, arguments.tool, options, arguments.plain, mapped).result()
    finally:
        client.close()
        if cluster is not None:
            cluster.close()
    if arguments.output:
        with open(arguments.output, "wb") as out:
            out.write(result)
    else:
        sys.stdout.buffer.write(result)


if __name__ == "__main__":
    main()
