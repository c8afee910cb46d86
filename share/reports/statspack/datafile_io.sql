--| Physical I/O of each data file and temp file over the interval: reads and writes with their rates
--| per second, the average read time and blocks per read, and buffer waits on the file. Files are
--| listed by tablespace; a file much slower or busier than its neighbours is a hot spot.
with ela as (
  select {pkg}.getEla(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) secs from dual
), io as (
  select e.filename, e.tsname,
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
  select e.filename, e.tsname,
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
select io.filename,
       io.tsname "Tablespace",
       io.reads "Reads",
       round(decode(ela.secs, 0, 0, io.reads / ela.secs), 2) "Reads per Second",
       round(decode(io.reads, 0, 0, 10 * io.readtim / io.reads), 2) "Avg Read Time (ms)",
       round(decode(io.reads, 0, 0, io.blkrd / io.reads), 2) "Avg Blocks per Read",
       io.writes "Writes",
       round(decode(ela.secs, 0, 0, io.writes / ela.secs), 2) "Writes per Second",
       io.waits "Buffer Waits",
       round(decode(io.waits, 0, 0, 10 * io.waittim / io.waits), 2) "Avg Buffer Wait (ms)"
  from io, ela
 order by io.tsname, io.filename
