--| Physical I/O of the whole database over the interval, for its data files, its temp files and
--| all files together: reads and writes with their rates per second, blocks moved and the average
--| read and write times. It shows the I/O load the storage had to carry.
with f as (
  select 'Data Files' file_kind,
         e.phyrds - nvl(b.phyrds, 0) reads, e.readtim - nvl(b.readtim, 0) read_time,
         e.phyblkrd - nvl(b.phyblkrd, 0) blocks_read, e.phywrts - nvl(b.phywrts, 0) writes,
         e.writetim - nvl(b.writetim, 0) write_time, e.phyblkwrt - nvl(b.phyblkwrt, 0) blocks_written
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
  select 'Temp Files',
         e.phyrds - nvl(b.phyrds, 0), e.readtim - nvl(b.readtim, 0),
         e.phyblkrd - nvl(b.phyblkrd, 0), e.phywrts - nvl(b.phywrts, 0),
         e.writetim - nvl(b.writetim, 0), e.phyblkwrt - nvl(b.phyblkwrt, 0)
    from dba_hist_tempstatxs e, dba_hist_tempstatxs b
   where e.dbid = :pDbId
     and e.instance_number = :pInstNum
     and e.snap_id = :pEndSnap
     and b.dbid(+) = e.dbid
     and b.instance_number(+) = e.instance_number
     and b.snap_id(+) = :pBgnSnap
     and b.file#(+) = e.file#
     and b.creation_change#(+) = e.creation_change#
), kinds as (
  select file_kind, reads, read_time, blocks_read, writes, write_time, blocks_written from f
  union all
  select 'All Files', reads, read_time, blocks_read, writes, write_time, blocks_written from f
), ela as (
  select {pkg}.getEla(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) seconds from dual
)
select k.file_kind,
       sum(k.reads) "Reads",
       round(decode(max(ela.seconds), 0, 0, sum(k.reads) / max(ela.seconds)), 2) "Reads/s",
       sum(k.blocks_read) "Blocks Read",
       round(decode(sum(k.reads), 0, 0, 10 * sum(k.read_time) / sum(k.reads)), 2) "Av Read (ms)",
       sum(k.writes) "Writes",
       round(decode(max(ela.seconds), 0, 0, sum(k.writes) / max(ela.seconds)), 2) "Writes/s",
       sum(k.blocks_written) "Blocks Written",
       round(decode(sum(k.writes), 0, 0, 10 * sum(k.write_time) / sum(k.writes)), 2) "Av Write (ms)"
  from kinds k, ela
 group by k.file_kind
 order by decode(k.file_kind, 'Data Files', 1, 'Temp Files', 2, 3)
