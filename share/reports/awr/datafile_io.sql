--| Reads and writes of every data and temp file over the interval, with the average read time and
--| blocks per read, the rate per second and the buffer waits on the file. Files with much I/O and
--| read times well above 10-20 ms are the ones to spread out or move to faster storage.
with f as (
  select e.tsname, e.filename,
         e.phyrds - nvl(b.phyrds, 0) reads, e.readtim - nvl(b.readtim, 0) read_time,
         e.phyblkrd - nvl(b.phyblkrd, 0) blocks_read, e.phywrts - nvl(b.phywrts, 0) writes,
         e.wait_count - nvl(b.wait_count, 0) waits, e.time - nvl(b.time, 0) wait_time
    from dba_hist_filestatxs e, dba_hist_filestatxs b
   where e.dbid = :pDbId
     and e.instance_number = :pInstNum
     and e.snap_id = :pEndSnap
     and b.dbid(+) = e.dbid
     and b.instance_number(+) = e.instance_number
     and b.snap_id(+) = :pBgnSnap
     and b.file#(+) = e.file#
     and b.creation_change#(+) = e.creation_change#
  union all
  select e.tsname, e.filename,
         e.phyrds - nvl(b.phyrds, 0), e.readtim - nvl(b.readtim, 0),
         e.phyblkrd - nvl(b.phyblkrd, 0), e.phywrts - nvl(b.phywrts, 0),
         e.wait_count - nvl(b.wait_count, 0), e.time - nvl(b.time, 0)
    from dba_hist_tempstatxs e, dba_hist_tempstatxs b
   where e.dbid = :pDbId
     and e.instance_number = :pInstNum
     and e.snap_id = :pEndSnap
     and b.dbid(+) = e.dbid
     and b.instance_number(+) = e.instance_number
     and b.snap_id(+) = :pBgnSnap
     and b.file#(+) = e.file#
     and b.creation_change#(+) = e.creation_change#
), ela as (
  select {pkg}.getEla(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) seconds from dual
)
select f.filename,
       f.tsname "Tablespace",
       f.reads "Reads",
       round(decode(ela.seconds, 0, 0, f.reads / ela.seconds), 2) "Av Reads/s",
       round(decode(f.reads, 0, 0, 10 * f.read_time / f.reads), 2) "Av Read (ms)",
       round(decode(f.reads, 0, 0, f.blocks_read / f.reads), 2) "Av Blocks/Read",
       f.writes "Writes",
       round(decode(ela.seconds, 0, 0, f.writes / ela.seconds), 2) "Av Writes/s",
       f.waits "Buffer Waits",
       round(decode(f.waits, 0, 0, 10 * f.wait_time / f.waits), 2) "Av Buffer Wait (ms)"
  from f, ela
 where f.reads + f.writes + f.waits > 0
 order by f.tsname, f.filename
