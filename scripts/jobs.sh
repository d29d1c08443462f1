#!/usr/bin/env bash
# Prints how many compile jobs this machine can run at once: one per core, and no more than its
# free memory holds at about 1.5 GB a job (the largest test files take that much in the compiler),
# at least one. SLOTWISE_JOBS overrides it.
set -euo pipefail
if [ -n "${SLOTWISE_JOBS:-}" ]; then
  echo "$SLOTWISE_JOBS"
  exit 0
fi
cores=$(nproc)
avail_kb=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || true)
jobs=$cores
if [ -n "$avail_kb" ]; then
  by_memory=$((avail_kb / 1572864))
  if [ "$by_memory" -lt "$jobs" ]; then jobs=$by_memory; fi
fi
if [ "$jobs" -lt 1 ]; then jobs=1; fi
echo "$jobs"
