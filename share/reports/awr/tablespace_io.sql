--| Reads and writes of every tablespace over the interval (its data or temp files together), with
--| the average read time and blocks per read, the rate per second and the buffer waits. The
--| tablespaces with the most I/O come first; read times well above 10-20 ms point to slow storage.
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
select f.tsname,
       sum(f.reads) "Reads",
       round(decode(max(ela.seconds), 0, 0, sum(f.reads) / max(ela.seconds)), 2) "Av Reads/s",
       round(decode(sum(f.reads), 0, 0, 10 * sum(f.read_time) / sum(f.reads)), 2) "Av Read (ms)",
       round(decode(sum(f.reads), 0, 0, sum(f.blocks_read) / sum(f.reads)), 2) "Av Blocks/Read",
       sum(f.writes) "Writes",
       round(decode(max(ela.seconds), 0, 0, sum(f.writes) / max(ela.seconds)), 2) "Av Writes/s",
       sum(f.waits) "Buffer Waits",
       round(decode(sum(f.waits), 0, 0, 10 * sum(f.wait_time) / sum(f.waits)), 2) "Av Buffer Wait (ms)"
  from f, ela
 group by f.tsname
having sum(f.reads) + sum(f.writes) + sum(f.waits) > 0
 order by sum(f.reads) + sum(f.writes) desc, f.tsname
