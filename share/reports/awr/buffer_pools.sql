--| Activity of each buffer pool (default, keep, recycle and the other block sizes) over the
--| interval: its size in buffers, buffer gets, physical reads and writes, hit ratio and the free
--| buffer, write complete and buffer busy waits. Free buffer waits mean the database writer cannot
--| keep up; a low hit ratio in a pool that matters may mean it is too small.
select e.name,
       e.block_size "Block Size",
       e.set_msize "Buffers",
       (e.db_block_gets + e.consistent_gets) - nvl(b.db_block_gets + b.consistent_gets, 0) "Buffer Gets",
       e.physical_reads - nvl(b.physical_reads, 0) "Physical Reads",
       e.physical_writes - nvl(b.physical_writes, 0) "Physical Writes",
       decode((e.db_block_gets + e.consistent_gets) - nvl(b.db_block_gets + b.consistent_gets, 0), 0, 0,
              greatest(0, 100 * (1 - (e.physical_reads - nvl(b.physical_reads, 0))
                                     / ((e.db_block_gets + e.consistent_gets) - nvl(b.db_block_gets + b.consistent_gets, 0))))) "Hit Ratio",
       e.free_buffer_wait - nvl(b.free_buffer_wait, 0) "Free Buffer Waits",
       e.write_complete_wait - nvl(b.write_complete_wait, 0) "Write Complete Waits",
       e.buffer_busy_wait - nvl(b.buffer_busy_wait, 0) "Buffer Busy Waits"
  from dba_hist_buffer_pool_stat e, dba_hist_buffer_pool_stat b
 where b.snap_id(+) = :pBgnSnap
   and b.dbid(+) = e.dbid
   and b.instance_number(+) = e.instance_number
   and b.id(+) = e.id
   and e.snap_id = :pEndSnap
   and e.dbid = :pDbId
   and e.instance_number = :pInstNum
 order by e.name, e.block_size
