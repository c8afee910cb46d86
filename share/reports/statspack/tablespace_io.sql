--| Physical I/O of each tablespace over the interval, data files and temp files together: reads and
--| writes with their rates per second, the average read time and blocks per read, and buffer waits.
--| Busiest tablespaces come first; an average read time well above 10-20 ms points at slow storage.
with ela as (
  select {pkg}.getEla(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) secs from dual
), io as (
  select e.tsname,
         greatest(e.phyrds - nvl(b.phyrds, 0), 0) reads,
         greatest(e.readtim - nvl(b.readtim, 0), 0) readtim,
         greatest(e.phyblkrd - nvl(b.phyblkrd, 0), 0) blkrd,
         greatest(e.phywrts - nvl(b.phywrts, 0), 0) writes,
         greatest(e.wait_count - nvl(b.wait_count, 0), 0) waits,
         greatest(e.time - nvl(b.time, 0), 0) waittim
    from stats$filestatxs e, stats$filestatxs b
   where e.snap_id = :pEndSnap
     and e.dbid = :pDbId
     and e.instance_number = :pInstNum
     and b.snap_id(+) = :pBgnSnap
     and b.dbid(+) = e.dbid
     and b.instance_number(+) = e.instance_number
     and b.tsname(+) = e.tsname
     and b.filename(+) = e.filename
  union all
  select e.tsname,
         greatest(e.phyrds - nvl(b.phyrds, 0), 0),
         greatest(e.readtim - nvl(b.readtim, 0), 0),
         greatest(e.phyblkrd - nvl(b.phyblkrd, 0), 0),
         greatest(e.phywrts - nvl(b.phywrts, 0), 0),
         greatest(e.wait_count - nvl(b.wait_count, 0), 0),
         greatest(e.time - nvl(b.time, 0), 0)
    from stats$tempstatxs e, stats$tempstatxs b
   where e.snap_id = :pEndSnap
     and e.dbid = :pDbId
     and e.instance_number = :pInstNum
     and b.snap_id(+) = :pBgnSnap
     and b.dbid(+) = e.dbid
     and b.instance_number(+) = e.instance_number
     and b.tsname(+) = e.tsname
     and b.filename(+) = e.filename
)
select io.tsname,
       sum(io.reads) "Reads",
       round(decode(max(ela.secs), 0, 0, sum(io.reads) / max(ela.secs)), 2) "Reads per Second",
       round(decode(sum(io.reads), 0, 0, 10 * sum(io.readtim) / sum(io.reads)), 2) "Avg Read Time (ms)",
       round(decode(sum(io.reads), 0, 0, sum(io.blkrd) / sum(io.reads)), 2) "Avg Blocks per Read",
       sum(io.writes) "Writes",
       round(decode(max(ela.secs), 0, 0, sum(io.writes) / max(ela.secs)), 2) "Writes per Second",
       sum(io.waits) "Buffer Waits",
       round(decode(sum(io.waits), 0, 0, 10 * sum(io.waittim) / sum(io.waits)), 2) "Avg Buffer Wait (ms)"
  from io, ela
 group by io.tsname
 order by sum(io.reads) + sum(io.writes) desc, io.tsname
